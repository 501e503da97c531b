-- The demo company's RUT and the deposit code the demo DUAs are bound for: only the demo
-- workstation (scripts/run.sh, zarpelctl demo) and the tests' gates get them.
UPDATE configuracion SET rut = '210000000012', codDepo = '1920' WHERE 1=1;
