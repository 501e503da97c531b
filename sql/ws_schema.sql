-- The database behind the customs exchange client; it only has to open.
CREATE TABLE intercambios (id integer PRIMARY KEY, codigo varchar(20), fecha varchar(8));
