-- The suggestions of the home screen, one per company. No declaration date:
-- a company holds one declaration at a time.
CREATE TABLE SUGESTOES (
    NMUNCP      INT NOT NULL,
    NSEQNC      INT NOT NULL,
    DRAZAOSOCIL VARCHAR(255) COLLATE NOCASE_PT,
    SUGESTAO    LONGTEXT COLLATE NOCASE_PT,
    COD         SMALLINT,
    PRIMARY KEY (NMUNCP, NSEQNC)
);
