// Points the XDG folders at a temporary folder for the whole run, so that even a
// test without the settings fixture cannot reach the developer's own files.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XdgEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>();
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(var, QFile::encodeName(dir_->path()));
    }
    void TearDown() override { dir_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

[[maybe_unused]] auto* const registered = ::testing::AddGlobalTestEnvironment(new XdgEnvironment);

}  // namespace
