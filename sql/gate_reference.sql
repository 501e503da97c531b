-- Reference rows every gate database starts with.
INSERT INTO documentosIngreso (id, descripcion) VALUES (1, 'Numeracion interna');
INSERT INTO documentosIngreso (id, descripcion) VALUES (19, 'DUA');
INSERT INTO tiposDeDocumentos (id, nombre) VALUES (1, 'CI');
INSERT INTO tiposDeDocumentos (id, nombre) VALUES (2, 'RUT');
INSERT INTO tiposDeDocumentos (id, nombre) VALUES (3, 'PASAPORTE');
INSERT INTO tiposDeDocumentos (id, nombre) VALUES (4, 'OTRO');
INSERT INTO tamanos (id, codigo, descripcion) VALUES (20, '20', '20 pies');
INSERT INTO tamanos (id, codigo, descripcion) VALUES (40, '40', '40 pies');
INSERT INTO interfaces (id, descripcion) VALUES (1, 'DUA');
-- The company's RUT and the deposit's customs code are the deposit's own: a new gate asks
-- for them (Archivo > Configuracion, F4) before its first entry.
INSERT INTO configuracion (tipo, rut, codDepo) VALUES (1, '', '');
