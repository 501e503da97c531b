-- Demo rows of the demo workstation (scripts/run.sh): the carriers, trucks, semi-trailers
-- and drivers that the demo DUAs of the sandbox plan, so that choosing a planned exit
-- selects its carrier and vehicles. Only a new demo database gets them.
INSERT INTO tiposDeCamiones (id, descripcion, tipo, activo) VALUES (1, 'Tractor', 1, 1);
INSERT INTO tiposDeCamiones (id, descripcion, tipo, activo) VALUES (2, 'Semirremolque', 2, 1);
INSERT INTO tiposDeCamiones (id, descripcion, tipo, activo) VALUES (3, 'Zorra', 2, 1);
INSERT INTO transportistas (id, nombre, direccion, telefono, activo) VALUES (1, 'Transportes del Sur SRL', 'Ruta 1 km 24, Ciudad del Plata', '2347 1120', 1);
INSERT INTO transportistas (id, nombre, direccion, telefono, activo) VALUES (2, 'Logistica Oriental SA', 'Camino Maldonado 6120, Montevideo', '2514 3300', 1);
INSERT INTO choferes (id, nombre, direccion, tipoDoc, documento, telefono, activo) VALUES (1, 'Martinez, Carlos', 'Canelones 1432, Montevideo', 1, '34567891', '099 123 456', 1);
INSERT INTO choferes (id, nombre, direccion, tipoDoc, documento, telefono, activo) VALUES (2, 'Sosa, Walter', 'Av. Artigas 210, Las Piedras', 1, '41234560', '098 765 432', 1);
INSERT INTO choferes (id, nombre, direccion, tipoDoc, documento, telefono, activo) VALUES (3, 'Pereira, Lucia', 'Rivera 3345, Montevideo', 1, '45678902', '094 555 010', 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (1, 'SBA1234', 1, 1, 'Scania', 'R450', 2019, 1, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (2, 'SBB4321', NULL, 2, 'Randon', 'SR CA', 2018, 1, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (3, 'SCD5678', 2, 1, 'Volvo', 'FH 460', 2021, 1, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (4, 'SCE8765', NULL, 2, 'Librelato', 'Porta contenedor', 2020, 1, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (5, 'STP2201', 3, 1, 'Mercedes-Benz', 'Actros 2646', 2022, 2, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (6, 'STP2290', NULL, 2, 'Randon', 'SR PC', 2021, 2, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (7, 'SAR9034', NULL, 1, 'Iveco', 'Stralis', 2017, 2, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (8, 'SAR9035', NULL, 3, 'Facchini', 'Zorra 2 ejes', 2016, 2, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (9, 'STP2207', NULL, 1, 'Mercedes-Benz', 'Actros 2646', 2022, 2, 1);
INSERT INTO camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) VALUES (10, 'STP2291', NULL, 2, 'Randon', 'SR PC', 2021, 2, 1);
