-- Sample activities in the agency's own numbering for mining (1000000 to
-- 1499999) and land subdivision (7000000 to 7099999), which the public CNAE
-- codes of activities.sql put elsewhere. Codes, sequences and W factors are
-- invented sample values.

INSERT INTO CNAE (NNIVEL, CCNAE, NSEQNC, DCNAE, SPREVICONCM, W) VALUES
(4, 1490001, 1, 'EXTRAÇÃO DE AREIA, CASCALHO OU PEDREGULHO', 0, 2.0),
(4, 1490002, 1, 'EXTRAÇÃO DE ARGILA', 0, 3.0),
(4, 7090001, 1, 'LOTEAMENTO URBANO', NULL, NULL),
(4, 7090002, 1, 'LOTEAMENTO DE CHÁCARAS DE RECREIO', NULL, NULL);
