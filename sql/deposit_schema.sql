-- The tables of the deposit's stock database that the gate workstation writes or reads.
-- DATE is a date column where the engine has one.
CREATE TABLE carga001 (
  Movimiento NUMBER NOT NULL, Ano_Mov integer NOT NULL,
  padre varchar(60), conoc integer, numero integer, tipo_reg varchar(2), bruto NUMBER,
  tipobulto varchar(5), deposito varchar(10), marcas varchar(255), Descrip varchar(255),
  TipoOper varchar(2), TotalBulto NUMBER, Saldo NUMBER, estado integer, Numerado varchar(2),
  Fecha_ing DATE, Fecha DATE, activo integer, tarifa integer, facturada integer,
  UNIQUE (Movimiento, Ano_Mov)
);
CREATE TABLE carga002 (numero NUMBER, ano integer);
CREATE TABLE carga004 (
  codigo integer PRIMARY KEY, numero varchar(60), nombre varchar(60),
  Fecha DATE, Fecha_AS DATE, Fecha_front DATE, Aduana integer
);
CREATE INDEX carga004_numero ON carga004 (numero);
CREATE TABLE carga010 (
  Salida integer PRIMARY KEY, Cod_Doc integer, Nro_Doc varchar(30), Cod_Aduana integer, Ano integer,
  Serie integer, Cantidad NUMBER, TipoBulto varchar(5), Estado integer, Movimiento NUMBER,
  Numerado varchar(2), Operacion varchar(2), Fecha DATE, Peso NUMBER, Ano_Mov_Ent integer,
  Ano_Mov integer, Numerado_Anp varchar(2), Activa integer, MatCabeza varchar(20), Facturada integer,
  SalPrevDesglose integer
);
CREATE TABLE carga034 (
  codigo integer PRIMARY KEY, numero varchar(20), tamano varchar(10), precinto1 varchar(30),
  precinto2 varchar(30), calificador varchar(5), manifiesto integer
);
CREATE INDEX carga034_manifiesto ON carga034 (manifiesto, numero);
CREATE TABLE c0000042 (
  movimiento NUMBER, ano_mov integer, contenedor integer, bultos integer, numerado integer,
  operacion varchar(5), contenedor_ant integer
);
CREATE INDEX c0000042_mov ON c0000042 (movimiento, ano_mov, contenedor);
CREATE TABLE C0000029 (salida integer, contenedor integer, bultos integer, UNIQUE (salida, contenedor));
CREATE TABLE CONFIG01 (id integer PRIMARY KEY, empresa varchar(60));
