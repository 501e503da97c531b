INSERT INTO CONFIG01 (id, empresa) VALUES (1, 'Deposito');
