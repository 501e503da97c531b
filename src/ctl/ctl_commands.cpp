/*
 * Builds the table that ties each command word of zarpelctl to the function that runs it and to
 * its help text. The handlers share one shape: they take the arguments as a QStringList and give
 * back an int, which lets a caller look a word up and run what it finds without knowing the
 * command. The table holds no logic of its own; checking arguments and printing results is left to
 * the handlers.
 */
#include "ctl_commands.h"

#include "ctl_auditoria.h"
#include "ctl_check.h"
#include "ctl_demo.h"
#include "ctl_dua.h"
#include "ctl_factura.h"
#include "ctl_conciliacion.h"
#include "ctl_foto.h"
#include "ctl_ingreso.h"
#include "ctl_numero_dna.h"
#include "ctl_pendientes.h"
#include "ctl_leo.h"
#include "ctl_log.h"
#include "ctl_operacion.h"
#include "ctl_setting.h"
#include "ctl_signing.h"
#include "ctl_voucher.h"

namespace ctl {
// Returns a fresh map by value on each call, so a caller may keep or change its copy without
// touching another's. The help pointers stay valid after the map is gone, because they point to
// string literals.
std::map<QString, Command> commands() {
    // The map sorts by key, so walking it gives "auditoria", "certs", "check"... whatever the
    // order written here. Keys must be unique: of two entries with the same word only one would be
    // kept, with no error. Where a command takes arguments, its help begins with them and a colon
    // precedes the description; the handler gets those arguments without the command word, so its
    // args[0] is the first one after it.
    return {
        {"setting", {ctl_setting, "lee o escribe un valor de texto de la configuracion del programa"}},
        {"ini", {ctl_ini, "lee o escribe un valor de una seccion de la configuracion (DIRECTORIO VOUCHER...)"}},
        {"certs", {ctl_certs, "[importar ARCHIVO.p12]: lista los certificados del almacen personal y su vencimiento, o importa el de la empresa"}},
        {"sign", {ctl_sign, "--cn NOMBRE ARCHIVO: muestra el XML del archivo firmado"}},
        {"check", {ctl_check, "revisa el puesto (ajustes, origenes de datos, certificado, servicios, voucher): ok, aviso o error con lo que hay que hacer"}},
        {"demo", {ctl_demo, "crea el puesto de demostracion (bases SQLite, origenes de datos, certificado y voucher de prueba)"}},
        {"log", {ctl_log, "[--desde DD/MM/AAAA]: muestra el registro del puesto (intercambios, acciones y errores)"}},
        {"dua", {ctl_dua, "NUMERO ANO: descarga un DUA del servicio de DUA, lo guarda y muestra lo guardado"}},
        {"operacion", {ctl_operacion, "ID [--fecha DD/MM/AAAA] [--hora HH:MM]: registra la operacion que le toca al movimiento"}},
        {"ingreso", {ctl_ingreso, "DUA ANO ORDINAL --matricula PLACA ...: registra el camion de una salida y lo envia a DNA"}},
        {"pendientes", {ctl_pendientes, "[--enviar]: los viajes que esperan a DNA y los enviados sin respuesta; --enviar envia los que esperan"}},
        {"numero-dna", {ctl_numero_dna, "ID NUMERO: registra el numero DNA leido en el sitio de DNA, sin volver a enviar el viaje"}},
        {"conciliacion", {ctl_conciliacion, "[--desde DD/MM/AAAA] [--hasta DD/MM/AAAA] [--csv ARCHIVO]: cada movimiento de DUA con su estado en DNA"}},
        {"factura", {ctl_factura, "DOCUMENTO NUMERO: registra la factura del documento y deja salir su movimiento"}},
        {"leo", {ctl_leo, "IMAGEN|--camara [--espero LISTA] [--json]: muestra los numeros de contenedor y las matriculas que se leen en la imagen o en la camara, y cuales de la lista son"}},
        {"foto", {ctl_foto, "ID ARCHIVO: escribe la foto de la camara guardada con el movimiento"}},
        {"auditoria", {ctl_auditoria, "verificar: comprueba la cadena de la auditoria y que lo guardado coincida con ella"}},
        {"historial", {ctl_historial, "ID: muestra quien hizo que y cuando con el movimiento, sus contenedores y su camion"}},
        {"voucher", {ctl_voucher, "ID --pdf ARCHIVO: escribe el voucher del movimiento como PDF"}},
    };
}
}  // namespace ctl
