#pragma once
// Private settings and data sources, the workstation's HTTP transport for the
// remote requests, and a connection of the remote kind to a loopback service.
#include "db_conn.h"
#include "settings.h"
#include "test_env.h"
#include "message_seam.h"
#include "web_transport.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class RemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool installed = [] {
            zarpel::install_web_transport();
            return true;
        }();
        (void)installed;
        env = std::make_unique<zt::TestEnv>();
        zarpel::set_error_report_handler([this](const QString& f, const QString& d, const QString&, const QString&) {
            reports << f + "|" + d;
        });
    }
    void TearDown() override { zarpel::set_error_report_handler({}); }

    // A remote-kind connection to the service on the web host `url`; `opened` tells what Connect answered.
    std::unique_ptr<DBConn> connectWeb(const QString& url, const QString& alias, const QString& password = {}) {
        salvo_registro("WEBHOST", url);
        auto c = std::make_unique<DBConn>();
        TDBParameters p;
        p.Alias = alias;
        p.Tipo = BdWebData;
        p.Password = password;
        opened = c->Connect(p);
        return c;
    }

    std::unique_ptr<zt::TestEnv> env;
    QStringList reports;
    bool opened = false;
};
