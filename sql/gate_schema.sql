-- Gate database. Every column but id accepts NULL; dates are yyyymmdd texts and
-- times hh:nn:ss texts; NUMBER is a double-precision column on each engine.
CREATE TABLE documentos (
  id integer PRIMARY KEY,
  numero varchar(30), tipo integer, ano integer, numeroDeViaje varchar(30),
  codCliente integer, codDespa integer, verificador varchar(60), factura varchar(30),
  marcas varchar(255), descripcion varchar(255),
  totBultos NUMBER, totBruto NUMBER, totNeto NUMBER,
  fechaNum varchar(8), MovimientoDepo NUMBER
);
CREATE TABLE contenedores (
  id integer PRIMARY KEY,
  dua integer, numero varchar(20), tamano integer,
  pre1 varchar(30), pre2 varchar(30), pre3 varchar(30), pre4 varchar(30),
  OrdinalSalida integer, idMovimiento integer
);
CREATE INDEX contenedores_dua ON contenedores (dua);
CREATE INDEX contenedores_mov ON contenedores (idMovimiento);
CREATE TABLE tamanos (id integer PRIMARY KEY, codigo varchar(10), descripcion varchar(60));
CREATE TABLE movimientosDua (
  id integer PRIMARY KEY,
  idDocumento integer, ordinal integer,
  matriculaCamion varchar(20), matriculaZorra varchar(20), matriculaSemi varchar(20),
  estado varchar(10), tipo varchar(2), fecha varchar(8), hora varchar(8)
);
CREATE INDEX movimientosDua_doc ON movimientosDua (idDocumento);
CREATE TABLE movimientos (
  id integer PRIMARY KEY,
  IdDocumento integer, ordinalDNA integer,
  matriculaCamion integer, matriculaZorra integer, matriculaAco integer,
  fechaentrada varchar(8), horaentrada varchar(8),
  fechainiverif varchar(8), horainiverif varchar(8),
  fechafinverif varchar(8), horafinverif varchar(8),
  fechasalida varchar(8), horasalida varchar(8),
  observacion varchar(255), tipoMercaderia integer, estado varchar(3), ordinalentrada integer
);
CREATE INDEX movimientos_doc ON movimientos (IdDocumento);
CREATE INDEX movimientos_fecha ON movimientos (fechaentrada);
CREATE TABLE clientes (
  id integer PRIMARY KEY, nombre varchar(120), direccion varchar(160), tipoDoc integer,
  numDoc varchar(30), activo integer
);
CREATE TABLE despachantes (
  id integer PRIMARY KEY, nombre varchar(120), tipoDoc integer, numDoc varchar(30),
  codDespa varchar(20), activo integer DEFAULT 1
);
CREATE TABLE camiones (
  id integer PRIMARY KEY, matricula varchar(20), chofer integer, tipo integer, marca varchar(60),
  modelo varchar(60), ano integer, empresa integer, activo integer
);
CREATE TABLE tiposDeCamiones (id integer PRIMARY KEY, descripcion varchar(60), tipo integer, activo integer);
CREATE TABLE choferes (
  id integer PRIMARY KEY, nombre varchar(120), direccion varchar(160), tipoDoc integer,
  documento varchar(30), telefono varchar(40), activo integer
);
CREATE TABLE transportistas (
  id integer PRIMARY KEY, nombre varchar(120), direccion varchar(160), telefono varchar(40), activo integer
);
CREATE TABLE tiposDeDocumentos (id integer PRIMARY KEY, nombre varchar(60));
CREATE TABLE documentosIngreso (id integer PRIMARY KEY, descripcion varchar(60));
CREATE TABLE configuracion (tipo integer, rut varchar(12), codDepo varchar(10));
CREATE TABLE interfaces (id integer PRIMARY KEY, descripcion varchar(60));
-- Where each DUA movement's trip stands with customs; older databases get it from schema update 5.
CREATE TABLE envios_dna (
  idMovimiento integer PRIMARY KEY, estado varchar(3), causa varchar(250), intentos integer, intento timestamp,
  respuesta text, numeroDna integer, registradoPor varchar(100), registrado timestamp
);
