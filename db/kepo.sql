/*
  The year's accounting database of the KEPO suite (KEPO<year>.FDB), as the TCE-PB module reads
  and writes it. Firebird 3, dialect 3, default character set WIN1252.

  Run after CREATE DATABASE or CONNECT (the caller names the database). Conventions:
  - codes whose leading zeros matter are text; entity, line ("ficha"), commitment and posting
    numbers are integers; amounts NUMERIC(15,2); dates DATE; yes/no flags CHAR(1) 'S'/'N';
  - keys are named PK_<table>, foreign keys FK_<table>_<referenced table>, unique keys
    UNQn_<table> (the error translation of the module recognises these names);
  - the objects belong to the user who runs the script (the suite's database user, who then may
    use them all); no privilege is given to anyone else.
*/

SET SQL DIALECT 3;

/* ============================================================================================
   Installation, entities and configuration
   ============================================================================================ */

/* One row: the installation (municipality) and the exercise of this database. */
CREATE TABLE CADCLI (
  CLNT1        VARCHAR(80),           /* name of the municipality / installation */
  ENDERE       VARCHAR(100),
  CID          VARCHAR(60),           /* city */
  CGC          VARCHAR(18),           /* CNPJ */
  EST          CHAR(2),               /* state code (UF) */
  MEXER        VARCHAR(4),            /* exercise year */
  PCASP        CHAR(1) DEFAULT 'S',   /* the public-sector chart of accounts is in use */
  FORMATO_EMP  CHAR(1),               /* commitment-number format: 'D', 'M' or plain */
  EMPRESA      INTEGER,               /* default entity */
  PREN         VARCHAR(60),           /* name of the mayor (signature) */
  PRE          VARCHAR(60),           /* title of the mayor (signature) */
  BLOQBANCO    CHAR(1) DEFAULT 'N',   /* database locked for maintenance */
  BLOQNOME     VARCHAR(60),
  BLOQMSG      VARCHAR(200)
);

CREATE TABLE CONFIG_KEPO (
  MODULO     VARCHAR(30) NOT NULL,
  PARAMETRO  VARCHAR(60) NOT NULL,
  VALOR      VARCHAR(200),
  CONSTRAINT PK_CONFIG_KEPO PRIMARY KEY (MODULO, PARAMETRO)
);

/* Accounting entities. TIPO: 1 municipal executive, 2 municipal legislative, 3 fund,
   4 pension institute, other values for other bodies. */
CREATE TABLE TABEMPRESA (
  EMPRESA      INTEGER NOT NULL,
  NOME         VARCHAR(80),
  CNPJ         VARCHAR(18),
  TIPO         INTEGER,
  CODAUDESP    INTEGER,               /* court managing-unit code */
  TRAVA        DATE,                  /* lock date */
  TRAVADIARIO  DATE,                  /* daily-journal lock date */
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

/* ============================================================================================
   Budget structure
   ============================================================================================ */

CREATE TABLE TABPODER (
  PODER  VARCHAR(2) NOT NULL,
  NOME   VARCHAR(60),
  CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

CREATE TABLE TABORGAO (
  PODER  VARCHAR(2) NOT NULL,
  ORGAO  VARCHAR(3) NOT NULL,
  NOME   VARCHAR(60),
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO),
  CONSTRAINT FK_TABORGAO_TABPODER FOREIGN KEY (PODER) REFERENCES TABPODER (PODER)
);

/* Budget units. CODLO is the full local code (branch, body, unit). */
CREATE TABLE TABUNIDADE (
  PODER        VARCHAR(2) NOT NULL,
  ORGAO        VARCHAR(3) NOT NULL,
  UNIDADE      VARCHAR(2) NOT NULL,
  CODLO        VARCHAR(8) NOT NULL,
  NOME         VARCHAR(60),
  CODAUDESP    INTEGER CHECK (CODAUDESP IS NULL OR CODAUDESP BETWEEN 0 AND 99999),
  CODTCE       VARCHAR(20),           /* legal type: digit, blank, description */
  SAGRES_NOME  VARCHAR(60),           /* head of the unit */
  SAGRES_CPF   VARCHAR(11),
  SAGRES_ATO   VARCHAR(10),           /* kind of legal act: digit, blank, description */
  DT_INSERIR   DATE,
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE),
  CONSTRAINT UNQ1_TABUNIDADE UNIQUE (CODLO),
  CONSTRAINT FK_TABUNIDADE_TABORGAO FOREIGN KEY (PODER, ORGAO) REFERENCES TABORGAO (PODER, ORGAO)
);

/* Budget of the units per entity. */
CREATE TABLE DESORC (
  EMPRESA  INTEGER NOT NULL,
  CODLO    VARCHAR(8) NOT NULL,
  VALOR    NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_DESORC PRIMARY KEY (EMPRESA, CODLO),
  CONSTRAINT FK_DESORC_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_DESORC_TABUNIDADE FOREIGN KEY (CODLO) REFERENCES TABUNIDADE (CODLO)
);

CREATE TABLE TABPROGRAMA (
  PROGRAMA     VARCHAR(4) NOT NULL,
  NOME         VARCHAR(120),
  OBJ_MILENIO  INTEGER,               /* court millennium-goal code */
  DT_INSERIR   DATE,
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

/* Programmes of the multi-year plan. */
CREATE TABLE PPATABPROGRAMAS (
  PROGRAMA   VARCHAR(4) NOT NULL,
  OBJETIVOS  VARCHAR(1000),
  CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

/* Actions. TIPO: '1' project, '2' activity, '3' special operation. */
CREATE TABLE TABPROJATIV (
  PROJATIV    VARCHAR(4) NOT NULL,
  NOME        VARCHAR(100),
  TIPO        CHAR(1),
  INDICADOR   VARCHAR(250),
  UNIDADE     VARCHAR(50),            /* unit of measure of the product */
  PROGRAMA    VARCHAR(4),
  DT_INSERIR  DATE,
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Sub-actions of an action. */
CREATE TABLE TABACAO (
  PROJATIV  VARCHAR(4) NOT NULL,
  ACAO      VARCHAR(4) NOT NULL,
  NOME      VARCHAR(100),
  CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV, ACAO),
  CONSTRAINT FK_TABACAO_TABPROJATIV FOREIGN KEY (PROJATIV) REFERENCES TABPROJATIV (PROJATIV)
);

/* Economic categories: category.group.modality.element.sub-element (e.g. 3.3.90.39.01). */
CREATE TABLE TABCATEC (
  CATEC       VARCHAR(12) NOT NULL,
  CATEGORIA   CHAR(1),
  GRUPO       CHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2) NOT NULL,
  DESDOBRO    VARCHAR(2) NOT NULL,
  NOME        VARCHAR(60) NOT NULL,
  COD_TCE     VARCHAR(14),            /* first 10 characters of CATEC + court sub-element */
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);
CREATE INDEX IDX_TABCATEC_ELEMENTO ON TABCATEC (ELEMENTO, DESDOBRO);

/* Sources of funds: federal use indicator, group and code. */
CREATE TABLE FONINDUSO (
  FONINDUSO  VARCHAR(1) NOT NULL,
  DESCRICAO  VARCHAR(80),
  CONSTRAINT PK_FONINDUSO PRIMARY KEY (FONINDUSO)
);

CREATE TABLE FONGRUPO (
  FONGRUPO   VARCHAR(3) NOT NULL,
  DESCRICAO  VARCHAR(80),
  CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

CREATE TABLE FONCODIGO (
  FONCODIGO  VARCHAR(3) NOT NULL,
  DESCRICAO  VARCHAR(80),
  CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

/* Account links ("vínculos"): group and code, with the court source-of-funds code. */
CREATE TABLE VINGRUPO (
  VINGRUPO      VARCHAR(3) NOT NULL,
  VINGRUPONOME  VARCHAR(60),
  CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
  VINGRUPO       VARCHAR(3) NOT NULL,
  VINCODIGO      VARCHAR(3) NOT NULL,
  VINCODIGONOME  VARCHAR(40),
  VINCODIGO_TCE  VARCHAR(4),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

/* Local chart of accounts (BALCO of lines, accounts and extra-budgetary items). */
CREATE TABLE CONPLA_KEPO (
  BALCO       VARCHAR(15) NOT NULL,
  NOME        VARCHAR(100),
  DT_INSERIR  DATE,
  CONSTRAINT PK_CONPLA_KEPO PRIMARY KEY (BALCO)
);

/* Extra-budgetary items of an entity. */
CREATE TABLE EXTRA (
  EXTRA          INTEGER NOT NULL,
  EMPRESA        INTEGER NOT NULL,
  TITCO          VARCHAR(60),
  BALCO          VARCHAR(15),
  BALCO_TCE      VARCHAR(9),
  SALDO_INICIAL  NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA, EMPRESA),
  CONSTRAINT FK_EXTRA_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

/* Expense lines ("fichas"): budget appropriations (EXTRA = 'N') and extra-budgetary expense
   items (EXTRA = 'S'; carried-over commitments have BALCO beginning with 3211). */
CREATE TABLE DESDIS (
  FICHA        INTEGER NOT NULL,
  EMPRESA      INTEGER NOT NULL,
  PODER        VARCHAR(2),
  ORGAO        VARCHAR(3),
  UNIDADE      VARCHAR(2),
  CODLO        VARCHAR(8),
  FUNCAO       VARCHAR(2),
  SUBFUNCAO    VARCHAR(3),
  PROGRAMA     VARCHAR(4),
  PROJATIV     VARCHAR(4),
  ACAO         VARCHAR(4),
  CFPRO        VARCHAR(20),           /* functional-programmatic code */
  CATEGORIA    CHAR(1),
  GRUPO        CHAR(1),
  MODALIDADE   VARCHAR(2),
  ELEMENTO     VARCHAR(2),
  DESDOBRO     VARCHAR(2),
  CATEC        VARCHAR(12),
  DOTAC        NUMERIC(15,2) DEFAULT 0,  /* initial appropriation */
  VINGRUPO     VARCHAR(3),
  VINCODIGO    VARCHAR(3),
  FONINDUSO    VARCHAR(1),
  FONGRUPO     VARCHAR(3),
  FONCODIGO    VARCHAR(3),
  CREDITO      VARCHAR(2),            /* 'OR' ordinary, 'ES' special, 'EX' extraordinary */
  ESPECIAL     CHAR(1) DEFAULT 'N',
  EXTRA        CHAR(1) DEFAULT 'N' NOT NULL,
  BALCO        VARCHAR(15),           /* local account */
  BALCO_TCE    VARCHAR(18),
  COD_TCE      VARCHAR(18),           /* court code of an extra-budgetary item */
  EXP_TCE      CHAR(1) DEFAULT 'S',
  RPROC        CHAR(1),               /* carried-over commitments: 'S' liquidated, 'N' not */
  FICHA_EXTRA  INTEGER,
  DT_INSERIR   DATE,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA),
  CONSTRAINT FK_DESDIS_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_DESDIS_TABUNIDADE FOREIGN KEY (CODLO) REFERENCES TABUNIDADE (CODLO),
  CONSTRAINT FK_DESDIS_TABPROGRAMA FOREIGN KEY (PROGRAMA) REFERENCES TABPROGRAMA (PROGRAMA),
  CONSTRAINT FK_DESDIS_TABPROJATIV FOREIGN KEY (PROJATIV) REFERENCES TABPROJATIV (PROJATIV),
  CONSTRAINT FK_DESDIS_VINCODIGO FOREIGN KEY (VINGRUPO, VINCODIGO)
    REFERENCES VINCODIGO (VINGRUPO, VINCODIGO)
);
CREATE INDEX IDX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IDX_DESDIS_BALCO ON DESDIS (BALCO);

/* Decrees that change the budget. */
CREATE TABLE CADDECRETO (
  DECRETO  INTEGER NOT NULL,
  LEI      INTEGER,
  DTLAN    DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

/* Budget parameters (one row). */
CREATE TABLE PARAMORC (
  LEI  INTEGER                        /* number of the budget law */
);

/* Movements of the appropriation lines. IE is the kind of movement: 1 supplementation or
   annulment of the line, 2 cover by excess revenue, 3 cover by annulment, 4 cover by
   financial surplus, 5 cover by credit operation, 8 and 9 transpositions. */
CREATE TABLE DESALD (
  NLANC    INTEGER NOT NULL,
  FICHA    INTEGER NOT NULL,
  DTLAN    DATE NOT NULL,
  DECRETO  INTEGER,
  IE       SMALLINT NOT NULL,
  VALOR    NUMERIC(15,2) NOT NULL,
  CONSTRAINT PK_DESALD PRIMARY KEY (NLANC),
  CONSTRAINT FK_DESALD_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA),
  CONSTRAINT FK_DESALD_CADDECRETO FOREIGN KEY (DECRETO) REFERENCES CADDECRETO (DECRETO)
);
CREATE INDEX IDX_DESALD_DTLAN ON DESALD (DTLAN);

/* ============================================================================================
   Creditors, procurement, works
   ============================================================================================ */

CREATE TABLE DESFOR (
  CODIF  INTEGER NOT NULL,
  NOME   VARCHAR(80),
  INSMF  VARCHAR(18),                 /* CPF or CNPJ as typed, with punctuation */
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);
CREATE INDEX IDX_DESFOR_INSMF ON DESFOR (INSMF);

/* Bidding register. */
CREATE TABLE CADLIC (
  NUMLIC  INTEGER NOT NULL,
  TIPO    VARCHAR(2),                 /* kind of bidding (court code) */
  NOME    VARCHAR(60),
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

/* Bidding processes. */
CREATE TABLE CADLICITACAO (
  NLICITACAO  INTEGER NOT NULL,
  NUMLIC      INTEGER,
  LICITACAO   VARCHAR(15),            /* process number */
  MODLIC      VARCHAR(4),             /* local modality code */
  CARONA      CHAR(1) DEFAULT 'N',
  OBJETO      VARCHAR(200),
  DATAHOMO    DATE,
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO),
  CONSTRAINT FK_CADLICITACAO_CADLIC FOREIGN KEY (NUMLIC) REFERENCES CADLIC (NUMLIC)
);

/* Bidding processes as kept for the court, and their participants. */
CREATE TABLE TCEPI_LICIT (
  EMPRESA     INTEGER NOT NULL,
  NUMERO      VARCHAR(15) NOT NULL,
  MODALIDADE  VARCHAR(4) NOT NULL,
  DATAHOMO    DATE,
  OBJETO      VARCHAR(200),
  CONSTRAINT PK_TCEPI_LICIT PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE)
);

CREATE TABLE TCEPI_PARTICIPANTES (
  EMPRESA     INTEGER NOT NULL,
  NUMERO      VARCHAR(15) NOT NULL,
  MODALIDADE  VARCHAR(4) NOT NULL,
  DOCUMENTO   VARCHAR(18) NOT NULL,   /* CPF or CNPJ of the participant */
  CONSTRAINT PK_TCEPI_PARTICIPANTES PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO),
  CONSTRAINT FK_TCEPI_PARTICIPANTES_LICIT FOREIGN KEY (EMPRESA, NUMERO, MODALIDADE)
    REFERENCES TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE)
);

/* Public works. */
CREATE TABLE CADOBRA (
  SEQUENCIAL  INTEGER NOT NULL,
  NUMERO      VARCHAR(10),            /* local number */
  NUMEROTCE   VARCHAR(10),            /* court number */
  DESCRICAO   VARCHAR(200),
  CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

/* ============================================================================================
   Expense execution
   ============================================================================================ */

/* Payroll groupings and expense officers, kept by this module. */
CREATE TABLE ZARID_TIPOFOLHA (
  CODIGO     VARCHAR(10) NOT NULL,
  DESCRICAO  VARCHAR(60),
  DATACAD    DATE,
  CONSTRAINT PK_ZARID_TIPOFOLHA PRIMARY KEY (CODIGO)
);

CREATE TABLE ZARID_ORDENADOR (
  CODIGO           VARCHAR(11) NOT NULL,  /* CPF */
  UNIDADE          VARCHAR(10) NOT NULL,  /* entity number */
  NOME             VARCHAR(80),
  DTPRESTACAO      DATE,
  DTPRESTACAO_FIM  DATE,
  CONSTRAINT PK_ZARID_ORDENADOR PRIMARY KEY (CODIGO, UNIDADE)
);

/* Commitments ("empenhos") and the rows that change them: an annulment is a row with a
   negative VADEM whose PKEMPA names the commitment; a reinforcement (REFORCO = 'S') a positive
   one. Carried-over commitments of earlier years keep their date and their origin
   (CODLO_ANT, CATEC_ANT, CFPRO_ANT). */
CREATE TABLE DESPES (
  PKEMP          INTEGER NOT NULL,
  PKEMPA         INTEGER,
  NEMPG          INTEGER NOT NULL,
  FICHA          INTEGER NOT NULL,
  CATEGORIA      CHAR(1),
  GRUPO          CHAR(1),
  MODALIDADE     VARCHAR(2),
  ELEMENTO       VARCHAR(2),
  DESDOBRO       VARCHAR(2),
  CATEC          VARCHAR(12),
  CATEC_ANT      VARCHAR(12),
  CODLO_ANT      VARCHAR(8),
  CFPRO_ANT      VARCHAR(20),
  TPEM           CHAR(2),             /* 'OR' ordinary, 'AD' advance, 'ES' estimated,
                                         'RD' reinforcement of an estimate, 'GL' global */
  DATAE          DATE NOT NULL,
  VADEM          NUMERIC(15,2) NOT NULL,
  PRODU          VARCHAR(1000),       /* description */
  CODIF          INTEGER NOT NULL,
  VINGRUPO       VARCHAR(3),
  VINCODIGO      VARCHAR(3),
  PROCLIC        VARCHAR(15),
  NUMLIC         INTEGER,
  CODOBRA        INTEGER,
  DTLIQ          DATE,
  DOCUM          VARCHAR(20),
  REFORCO        CHAR(1) DEFAULT 'N',
  PRECATORIO     CHAR(1),
  BALCO_CREDITO  VARCHAR(9),
  BALCO_DEBITO   VARCHAR(9),
  DT_INSERIR     DATE,
  ENVIOU_TCE     CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP),
  CONSTRAINT FK_DESPES_DESPES FOREIGN KEY (PKEMPA) REFERENCES DESPES (PKEMP),
  CONSTRAINT FK_DESPES_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA),
  CONSTRAINT FK_DESPES_DESFOR FOREIGN KEY (CODIF) REFERENCES DESFOR (CODIF),
  CONSTRAINT FK_DESPES_TABCATEC FOREIGN KEY (CATEC) REFERENCES TABCATEC (CATEC),
  CONSTRAINT FK_DESPES_VINCODIGO FOREIGN KEY (VINGRUPO, VINCODIGO)
    REFERENCES VINCODIGO (VINGRUPO, VINCODIGO),
  CONSTRAINT FK_DESPES_CADOBRA FOREIGN KEY (CODOBRA) REFERENCES CADOBRA (SEQUENCIAL),
  CONSTRAINT FK_DESPES_CADLICITACAO FOREIGN KEY (NUMLIC) REFERENCES CADLICITACAO (NLICITACAO)
);
CREATE INDEX IDX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IDX_DESPES_NEMPG ON DESPES (NEMPG);

/* Liquidations of a commitment ("subempenhos"); a reversal is a row with a negative VADEM whose
   NUMSUBA names the liquidation it reverses. */
CREATE TABLE DESSUB (
  PKEMP            INTEGER NOT NULL,
  NUMSUB           INTEGER NOT NULL,
  NUMSUBA          INTEGER,
  DATAE            DATE NOT NULL,
  VADEM            NUMERIC(15,2) NOT NULL,
  PRODU            VARCHAR(500),
  DOC              VARCHAR(20),         /* document (invoice) number */
  TCMCE_TIPOFOLHA  VARCHAR(10),         /* payroll grouping */
  ENVIOU_TCE       CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB),
  CONSTRAINT FK_DESSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP),
  CONSTRAINT FK_DESSUB_ZARID_TIPOFOLHA FOREIGN KEY (TCMCE_TIPOFOLHA)
    REFERENCES ZARID_TIPOFOLHA (CODIGO)
);
CREATE INDEX IDX_DESSUB_DATAE ON DESSUB (DATAE);

/* Invoices attached to a liquidation. */
CREATE TABLE NOTA (
  ID                INTEGER NOT NULL,
  PKEMP             INTEGER NOT NULL,
  NUMSUB            INTEGER NOT NULL,
  NOTA              VARCHAR(20),
  SERIE             VARCHAR(12),
  DTLAN             DATE,
  VALOR             NUMERIC(15,2),
  TIPO_PB           VARCHAR(30),        /* invoice type: two-digit court code and its name */
  NFE_CHAVE_ACESSO  VARCHAR(44),
  CONSTRAINT PK_NOTA PRIMARY KEY (ID),
  CONSTRAINT FK_NOTA_DESSUB FOREIGN KEY (PKEMP, NUMSUB) REFERENCES DESSUB (PKEMP, NUMSUB)
);

/* ============================================================================================
   Revenue
   ============================================================================================ */

/* Revenue classification. TIPO 'A' analytic, 'S' synthetic; CODRENUMERO the code's digits. */
CREATE TABLE RECTAB (
  CODRE         VARCHAR(20) NOT NULL,
  NOMRE         VARCHAR(120),
  TIPO          CHAR(1),
  VALIDO        CHAR(1) DEFAULT 'S',
  CODRENUMERO   VARCHAR(20),
  CODRE_ORIGEM  VARCHAR(20),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Revenue lines: budget revenue (EXTRA = 'N', forecast ORCADA) and extra-budgetary revenue
   items (EXTRA = 'S'; withholdings flagged INSS, IRRF or PREV). */
CREATE TABLE RECDIS (
  FICHA        INTEGER NOT NULL,
  EMPRESA      INTEGER NOT NULL,
  CODRE        VARCHAR(20) NOT NULL,
  ORCADA       NUMERIC(15,2) DEFAULT 0,  /* initial forecast */
  VINGRUPO     VARCHAR(3),
  VINCODIGO    VARCHAR(3),
  EXTRA        CHAR(1) DEFAULT 'N' NOT NULL,
  BALCO        VARCHAR(15),
  BALCO_TCE    VARCHAR(18),
  COD_TCE      VARCHAR(18),            /* court revenue code */
  EXP_TCE      CHAR(1) DEFAULT 'S',
  TIPO_RET_PB  CHAR(1),                /* court withholding type */
  INSS         CHAR(1) DEFAULT 'N',
  IRRF         CHAR(1) DEFAULT 'N',
  PREV         CHAR(1) DEFAULT 'N',
  FICHA_EXTRA  INTEGER,
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA),
  CONSTRAINT FK_RECDIS_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_RECDIS_RECTAB FOREIGN KEY (CODRE) REFERENCES RECTAB (CODRE),
  CONSTRAINT FK_RECDIS_VINCODIGO FOREIGN KEY (VINGRUPO, VINCODIGO)
    REFERENCES VINCODIGO (VINGRUPO, VINCODIGO)
);

/* Deductions from revenue: FICHA is the revenue line deducted, CODRE its revenue code,
   CODRE_REF the code of the deduction line that receives the deduction postings, COD_TCE the
   court code of the deduction, VALOR the forecast deduction (positive). */
CREATE TABLE RECORC_DEDUCOES (
  FICHA      INTEGER NOT NULL,
  CODRE_REF  VARCHAR(20) NOT NULL,
  CODRE      VARCHAR(20) NOT NULL,
  COD_TCE    VARCHAR(25),
  VALOR      NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (FICHA, CODRE_REF),
  CONSTRAINT FK_RECORC_DEDUCOES_RECDIS FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA),
  CONSTRAINT FK_RECORC_DEDUCOES_RECTAB FOREIGN KEY (CODRE) REFERENCES RECTAB (CODRE)
);

/* ============================================================================================
   Bank and cash accounts
   ============================================================================================ */

/* Bank and cash accounts (cash: BALCO beginning with 3111). DTLAN is the opening date. */
CREATE TABLE DESCON (
  CONTA         VARCHAR(12) NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  BANCO         VARCHAR(3),
  AGENCIA       VARCHAR(8),
  RECUR         VARCHAR(60),          /* title */
  CONTAC        VARCHAR(20),
  BALCO         VARCHAR(15),
  BALCO_TCE     VARCHAR(9),
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  DTLAN         DATE,
  DATA_ENCERRA  DATE,
  DT_INSERIR    DATE,
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA),
  CONSTRAINT FK_DESCON_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_DESCON_VINCODIGO FOREIGN KEY (VINGRUPO, VINCODIGO)
    REFERENCES VINCODIGO (VINGRUPO, VINCODIGO)
);

/* Details of an account: one per source of funds, with its court account and opening
   balance. CONTAD is unique over all accounts. */
CREATE TABLE DESCON_DETALHE (
  CONTAD         INTEGER NOT NULL,
  CONTA          VARCHAR(12) NOT NULL,
  VINGRUPO       VARCHAR(3),
  VINCODIGO      VARCHAR(3),
  BALCO_TCE      VARCHAR(9),
  SALDOINICIAL   NUMERIC(15,2) DEFAULT 0,
  DATA_ENCERRA   DATE,
  CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTAD),
  CONSTRAINT UNQ1_DESCON_DETALHE UNIQUE (CONTA, VINGRUPO, VINCODIGO),
  CONSTRAINT FK_DESCON_DETALHE_DESCON FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA),
  CONSTRAINT FK_DESCON_DETALHE_VINCODIGO FOREIGN KEY (VINGRUPO, VINCODIGO)
    REFERENCES VINCODIGO (VINGRUPO, VINCODIGO)
);

/* Bank statement balance of an account on a date. */
CREATE TABLE DESCON_EXTRATO (
  CONTA  VARCHAR(12) NOT NULL,
  DATA   DATE NOT NULL,
  SALDO  NUMERIC(15,2) NOT NULL,
  CONSTRAINT PK_DESCON_EXTRATO PRIMARY KEY (CONTA, DATA),
  CONSTRAINT FK_DESCON_EXTRATO_DESCON FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA)
);

/* Reconciling items of an account, open from DTLAN until DTBAIXA (cleared; NULL: still open).
   GRUPO 1: credits not yet on the bank statement (added to it), 2: debits not yet on the
   statement (deducted), 3: bank debits not yet in the books (added), 4: bank credits not yet
   in the books (deducted). An item booked without date (DTLAN NULL) is open from the start. */
CREATE TABLE DESCON_CONCILIACAO (
  ID       INTEGER NOT NULL,
  CONTA    VARCHAR(12) NOT NULL,
  GRUPO    SMALLINT NOT NULL CHECK (GRUPO BETWEEN 1 AND 4),
  NOME     VARCHAR(150),
  DTLAN    DATE,
  CHEQN    VARCHAR(15),
  DEBIT    NUMERIC(15,2) DEFAULT 0 NOT NULL,
  CREDI    NUMERIC(15,2) DEFAULT 0 NOT NULL,
  DTBAIXA  DATE,
  CONSTRAINT PK_DESCON_CONCILIACAO PRIMARY KEY (ID),
  CONSTRAINT FK_DESCON_CONCILIACAO_DESCON FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA)
);
CREATE INDEX IDX_DESCON_CONCILIACAO_CONTA ON DESCON_CONCILIACAO (CONTA, DTLAN);

/* Revenue postings: budget revenue, deductions (negative VAREC on a deduction line, FICHADEDUZ
   naming the revenue line deducted), withholdings on a commitment (PKEMP, NUMSUB) and
   extra-budgetary receipts. CONTA/CONTAD is the account that received the money. */
CREATE TABLE RECEIT (
  NLANC       INTEGER NOT NULL,
  FICHA       INTEGER NOT NULL,
  DTLAN       DATE NOT NULL,
  VAREC       NUMERIC(15,2) NOT NULL,
  TIPOLANC    SMALLINT DEFAULT 1,     /* 1 collection, 2 deduction, 3 withholding */
  FICHADEDUZ  INTEGER,
  PKEMP       INTEGER,
  NUMSUB      INTEGER,
  CONTA       VARCHAR(12),
  CONTAD      INTEGER,
  HISTORICO   VARCHAR(200),
  CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC),
  CONSTRAINT FK_RECEIT_RECDIS FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA),
  CONSTRAINT FK_RECEIT_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP),
  CONSTRAINT FK_RECEIT_DESCON FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA),
  CONSTRAINT FK_RECEIT_DESCON_DETALHE FOREIGN KEY (CONTAD) REFERENCES DESCON_DETALHE (CONTAD)
);
CREATE INDEX IDX_RECEIT_FICHA ON RECEIT (FICHA, DTLAN);
CREATE INDEX IDX_RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX IDX_RECEIT_FICHADEDUZ ON RECEIT (FICHADEDUZ);

/* Payment orders and their cheques. COMP = 'S': the order pays commitments and must be
   distributed over them in RATEIO_PAGAMENTO. */
CREATE TABLE ORDPAG (
  ORDPG    INTEGER NOT NULL,
  EMPRESA  INTEGER,
  DTPAG    DATE,
  COMP     CHAR(1) DEFAULT 'S',
  CODIF    INTEGER,
  VALOR    NUMERIC(15,2),
  PRODU    VARCHAR(500),
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG),
  CONSTRAINT FK_ORDPAG_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);
CREATE INDEX IDX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

CREATE TABLE CHEQORD (
  ORDPG  INTEGER NOT NULL,
  CHEQN  VARCHAR(15) NOT NULL,
  VALOR  NUMERIC(15,2),
  CONSTRAINT PK_CHEQORD PRIMARY KEY (ORDPG, CHEQN),
  CONSTRAINT FK_CHEQORD_ORDPAG FOREIGN KEY (ORDPG) REFERENCES ORDPAG (ORDPG)
);

/* Payments distributed over commitments and liquidations. A reversal has a negative VALOR;
   CHEQN 'DESCONTO' marks the part settled by withholdings. */
CREATE TABLE RATEIO_PAGAMENTO (
  ID        INTEGER NOT NULL,
  ORDPG     INTEGER NOT NULL,
  ORDPGSEQ  INTEGER,                  /* number of the order shown to the user */
  ITEM      INTEGER,
  PKEMP     INTEGER NOT NULL,
  NEMPG     INTEGER,
  NUMSUB    INTEGER,
  DESCO     NUMERIC(15,2) DEFAULT 0,
  ANULA     CHAR(1) DEFAULT 'N',
  CONTA     VARCHAR(12),
  CONTAD    INTEGER,
  CHEQN     VARCHAR(15),
  VALOR     NUMERIC(15,2) NOT NULL,
  DTLAN     DATE NOT NULL,
  EMPRESA   INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID),
  CONSTRAINT FK_RATEIO_PAGAMENTO_ORDPAG FOREIGN KEY (ORDPG) REFERENCES ORDPAG (ORDPG),
  CONSTRAINT FK_RATEIO_PAGAMENTO_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP),
  CONSTRAINT FK_RATEIO_PAGAMENTO_DESCON FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA),
  CONSTRAINT FK_RATEIO_PAGAMENTO_DETALHE FOREIGN KEY (CONTAD) REFERENCES DESCON_DETALHE (CONTAD)
);
CREATE INDEX IDX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IDX_RATEIO_PAGAMENTO_CONTA ON RATEIO_PAGAMENTO (CONTA, DTLAN);

/* Transfers of money between the municipality's entities. */
CREATE TABLE TRANSFENTIDADE (
  ID               INTEGER NOT NULL,
  ENTIDADEORIGEM   INTEGER NOT NULL,
  ENTIDADEDESTINO  INTEGER NOT NULL,
  CONTAORIGEM      VARCHAR(12) NOT NULL,
  CONTADESTINO     VARCHAR(12) NOT NULL,
  VALOR            NUMERIC(15,2) NOT NULL,
  DTLAN            DATE NOT NULL,
  HISTORICO        VARCHAR(200),
  CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (ID),
  CONSTRAINT FK_TRANSFENTIDADE_ORIGEM FOREIGN KEY (ENTIDADEORIGEM) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_TRANSFENTIDADE_DESTINO FOREIGN KEY (ENTIDADEDESTINO) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_TRANSFENTIDADE_CONTA_ORIGEM FOREIGN KEY (CONTAORIGEM) REFERENCES DESCON (CONTA),
  CONSTRAINT FK_TRANSFENTIDADE_CONTA_DESTINO FOREIGN KEY (CONTADESTINO) REFERENCES DESCON (CONTA)
);
CREATE INDEX IDX_TRANSFENTIDADE_DTLAN ON TRANSFENTIDADE (DTLAN);

/* ============================================================================================
   Journal in the court's chart of accounts
   ============================================================================================ */

/* The court's chart of accounts (PCASP). ESPECIFIC begins with the account's conta-corrente
   type "(n)" (empty: none); IDENTIFICADOR_SUP_FINAN 'F' financial or 'P' permanent. */
CREATE TABLE CONPLA_TCE (
  BALCO                    VARCHAR(9) NOT NULL,
  NOME                     VARCHAR(200),
  NATUREZA                 CHAR(1),        /* 'D' debit, 'C' credit */
  ESPECIFIC                VARCHAR(200),
  IDENTIFICADOR_SUP_FINAN  CHAR(1),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

/* Journal lines. Each entry (same UG, DATAE, EVENTO, CHAVE, ESTORNO) balances. IE: kind of
   entry (below 4 ordinary, 2 transfers between entities, 4 to 31 opening and adjustments, 32 or
   more closing). SEQ_SAGRES is the court sequence number given at export. The detail columns
   identify the conta-corrente of the account. */
CREATE TABLE CONDIA_TCE (
  SEQUENCIA     INTEGER NOT NULL,
  UG            INTEGER NOT NULL,
  DATAE         DATE NOT NULL,
  IE            INTEGER DEFAULT 1 NOT NULL,
  EVENTO        VARCHAR(10),
  CHAVE         VARCHAR(40),
  ESTORNO       CHAR(1) DEFAULT 'N',
  BALCO         VARCHAR(9),
  DEBIT         NUMERIC(15,2) DEFAULT 0 NOT NULL,
  CREDI         NUMERIC(15,2) DEFAULT 0 NOT NULL,
  DISCRI        VARCHAR(500),
  SEQ_SAGRES    INTEGER,
  NDOC_TIPO     CHAR(1),
  ISF           CHAR(1),
  ANO_DOC       INTEGER,
  CODLO         VARCHAR(8),
  NDOC          INTEGER,
  NUMLIQ        INTEGER,
  CODRE         VARCHAR(20),
  CONTA         VARCHAR(12),
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  FONGRUPO      VARCHAR(3),
  FONCODIGO     VARCHAR(3),
  FORN_IDENT    VARCHAR(14),
  CDFUNCAO      VARCHAR(2),
  CDSUBFUNCAO   VARCHAR(3),
  CDPROGRAMA    VARCHAR(4),
  CDPROJATIV    VARCHAR(4),
  CDCATEC       VARCHAR(12),
  EXERC_COMPET  INTEGER,
  CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA),
  CONSTRAINT FK_CONDIA_TCE_TABEMPRESA FOREIGN KEY (UG) REFERENCES TABEMPRESA (EMPRESA),
  CONSTRAINT FK_CONDIA_TCE_CONPLA_TCE FOREIGN KEY (BALCO) REFERENCES CONPLA_TCE (BALCO)
);
CREATE INDEX IDX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IDX_CONDIA_TCE_SEQ_SAGRES ON CONDIA_TCE (SEQ_SAGRES);

/* ============================================================================================
   Assets (annex of acquisitions)
   ============================================================================================ */

CREATE TABLE PT_CADPATD (
  CODIGO_DES   INTEGER NOT NULL,
  NOME         VARCHAR(60),
  EMPRESA_DES  INTEGER,
  CONSTRAINT PK_PT_CADPATD PRIMARY KEY (CODIGO_DES)
);

CREATE TABLE PT_CADPATS (
  CODIGO_SET      INTEGER NOT NULL,
  NOME            VARCHAR(60),
  CODIGO_DES_SET  INTEGER,
  CONSTRAINT PK_PT_CADPATS PRIMARY KEY (CODIGO_SET),
  CONSTRAINT FK_PT_CADPATS_PT_CADPATD FOREIGN KEY (CODIGO_DES_SET) REFERENCES PT_CADPATD (CODIGO_DES)
);

CREATE TABLE PT_CADPAT (
  CODIGO_PAT          INTEGER NOT NULL,
  CHAPA_PAT           VARCHAR(20),
  DISCR_PAT           VARCHAR(200),
  BALCO_PAT           VARCHAR(15),
  CODIGO_SET_ATU_PAT  INTEGER,
  CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT),
  CONSTRAINT FK_PT_CADPAT_PT_CADPATS FOREIGN KEY (CODIGO_SET_ATU_PAT) REFERENCES PT_CADPATS (CODIGO_SET)
);

/* Asset movements: TIPO_MOV 'A' acquisition, 'B' write-off. */
CREATE TABLE PT_MOVBEM (
  CODIGO_MOV      INTEGER NOT NULL,
  CODIGO_PAT_MOV  INTEGER NOT NULL,
  TIPO_MOV        CHAR(1) NOT NULL,
  DATA_MOV        DATE NOT NULL,
  VALOR_MOV       NUMERIC(15,2),
  CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV),
  CONSTRAINT FK_PT_MOVBEM_PT_CADPAT FOREIGN KEY (CODIGO_PAT_MOV) REFERENCES PT_CADPAT (CODIGO_PAT)
);

/* ============================================================================================
   Generators
   ============================================================================================ */

CREATE SEQUENCE GEN_CONPLA_SAGRES_ID;  /* court sequence numbers of the journal (SEQ_SAGRES) */
CREATE SEQUENCE GEN_DESPES_ID;         /* DESPES.PKEMP */
CREATE SEQUENCE GEN_DESALD_ID;         /* DESALD.NLANC */
CREATE SEQUENCE GEN_RECEIT_ID;         /* RECEIT.NLANC */
CREATE SEQUENCE GEN_ORDPAG_ID;         /* ORDPAG.ORDPG */
CREATE SEQUENCE GEN_RATEIO_PAGAMENTO_ID;
CREATE SEQUENCE GEN_NOTA_ID;
CREATE SEQUENCE GEN_DESCON_DETALHE_ID; /* DESCON_DETALHE.CONTAD */
CREATE SEQUENCE GEN_DESCON_CONCILIACAO_ID;
CREATE SEQUENCE GEN_TRANSFENTIDADE_ID;
CREATE SEQUENCE GEN_CONDIA_TCE_ID;     /* CONDIA_TCE.SEQUENCIA */
CREATE SEQUENCE GEN_PT_MOVBEM_ID;

/* ============================================================================================
   Views
   ============================================================================================ */

/* The liquidations of the commitments and their reversals (negative VADEM), one row per row of
   DESSUB; updatable (the export clears ENVIOU_TCE through it). */
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, TCMCE_TIPOFOLHA, ENVIOU_TCE)
AS SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, TCMCE_TIPOFOLHA, ENVIOU_TCE
FROM DESSUB;

/* The payments of the expense lines: one row per distribution row of a payment (a reversal is
   negative), with the commitment's line (FICHA) and the payment date as DTPAG. */
CREATE VIEW VIEWVAPAG (FICHA, PKEMP, NUMSUB, ORDPG, CONTA, CONTAD, CHEQN, EMPRESA, VAPAG, DTPAG)
AS SELECT D.FICHA, R.PKEMP, R.NUMSUB, R.ORDPG, R.CONTA, R.CONTAD, R.CHEQN, R.EMPRESA,
          R.VALOR, R.DTLAN
FROM RATEIO_PAGAMENTO R
INNER JOIN DESPES D ON D.PKEMP = R.PKEMP;

/* ============================================================================================
   Selectable procedures
   ============================================================================================ */

SET TERM ^ ;

/* RECEITA_NIVEL(DTINI, DTFIM): every budget revenue line (RECDIS with EXTRA = 'N') with its
   initial forecast ORCADA_INICIAL, the amount collected before the period (ANTERIOR), in the
   period (MES) and up to its end (ACUMULADA). Deduction lines carry their (negative)
   deductions the same way. */
CREATE PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (
  FICHA           INTEGER,
  EMPRESA         INTEGER,
  CODRE           VARCHAR(20),
  ORCADA_INICIAL  NUMERIC(15,2),
  ANTERIOR        NUMERIC(15,2),
  MES             NUMERIC(15,2),
  ACUMULADA       NUMERIC(15,2))
AS
BEGIN
  FOR SELECT R.FICHA, R.EMPRESA, R.CODRE, COALESCE(R.ORCADA, 0)
      FROM RECDIS R
      WHERE R.EXTRA = 'N'
      ORDER BY R.FICHA
      INTO :FICHA, :EMPRESA, :CODRE, :ORCADA_INICIAL
  DO
  BEGIN
    SELECT COALESCE(SUM(A.VAREC), 0) FROM RECEIT A
    WHERE A.FICHA = :FICHA AND A.DTLAN < :DTINI
    INTO :ANTERIOR;
    SELECT COALESCE(SUM(A.VAREC), 0) FROM RECEIT A
    WHERE A.FICHA = :FICHA AND A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM
    INTO :MES;
    ACUMULADA = ANTERIOR + MES;
    SUSPEND;
  END
END^

/* CONCILIA(DATA): the reconciliation of every bank and cash account opened by DATA, in account
   order. Per account: GRUPO 0, the bank statement balance (SALDO) of the last statement up to
   DATA, when there is one; GRUPO 1 to 4, the reconciling items open on DATA with their DEBIT and
   CREDI (see DESCON_CONCILIACAO); GRUPO 5, the balance in the books (SALDO): the opening balance
   of the account's details plus the revenue postings, minus the payments, plus the transfers
   received and minus the transfers granted up to DATA. NOME describes the row. */
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
  CONTA  VARCHAR(12),
  GRUPO  SMALLINT,
  NOME   VARCHAR(150),
  DTLAN  DATE,
  CHEQN  VARCHAR(15),
  DEBIT  NUMERIC(15,2),
  CREDI  NUMERIC(15,2),
  SALDO  NUMERIC(15,2))
AS
DECLARE VARIABLE ENTRADAS NUMERIC(15,2);
DECLARE VARIABLE SAIDAS NUMERIC(15,2);
BEGIN
  FOR SELECT C.CONTA FROM DESCON C
      WHERE C.DTLAN IS NULL OR C.DTLAN <= :DATA
      ORDER BY C.CONTA
      INTO :CONTA
  DO
  BEGIN
    GRUPO = 0;
    NOME = 'SALDO DO EXTRATO BANCARIO';
    CHEQN = NULL;
    DEBIT = 0;
    CREDI = 0;
    DTLAN = NULL;
    SALDO = NULL;
    SELECT FIRST 1 E.DATA, E.SALDO FROM DESCON_EXTRATO E
    WHERE E.CONTA = :CONTA AND E.DATA <= :DATA
    ORDER BY E.DATA DESC
    INTO :DTLAN, :SALDO;
    IF (DTLAN IS NOT NULL) THEN SUSPEND;

    SALDO = NULL;
    FOR SELECT I.GRUPO, I.NOME, I.DTLAN, I.CHEQN, I.DEBIT, I.CREDI
        FROM DESCON_CONCILIACAO I
        WHERE I.CONTA = :CONTA AND (I.DTLAN IS NULL OR I.DTLAN <= :DATA)
          AND (I.DTBAIXA IS NULL OR I.DTBAIXA > :DATA)
        ORDER BY I.GRUPO, I.DTLAN, I.ID
        INTO :GRUPO, :NOME, :DTLAN, :CHEQN, :DEBIT, :CREDI
    DO SUSPEND;

    SELECT COALESCE(SUM(D.SALDOINICIAL), 0) FROM DESCON_DETALHE D WHERE D.CONTA = :CONTA
    INTO :SALDO;
    SELECT COALESCE(SUM(A.VAREC), 0) FROM RECEIT A WHERE A.CONTA = :CONTA AND A.DTLAN <= :DATA
    INTO :ENTRADAS;
    SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P
    WHERE P.CONTA = :CONTA AND P.DTLAN <= :DATA
    INTO :SAIDAS;
    SALDO = SALDO + ENTRADAS - SAIDAS;
    SELECT COALESCE(SUM(T.VALOR), 0) FROM TRANSFENTIDADE T
    WHERE T.CONTADESTINO = :CONTA AND T.DTLAN <= :DATA
    INTO :ENTRADAS;
    SELECT COALESCE(SUM(T.VALOR), 0) FROM TRANSFENTIDADE T
    WHERE T.CONTAORIGEM = :CONTA AND T.DTLAN <= :DATA
    INTO :SAIDAS;
    SALDO = SALDO + ENTRADAS - SAIDAS;
    GRUPO = 5;
    NOME = 'SALDO CONTABIL';
    DTLAN = :DATA;
    CHEQN = NULL;
    DEBIT = 0;
    CREDI = 0;
    SUSPEND;
  END
END^

/* CALCULA_APAGAR(DATA): the commitments (rows with a positive VADEM that change no other
   commitment) dated up to DATA that are still payable on DATA: VADEM the amount committed,
   ANULADO the annulments, LIQUIDADO the net liquidations, PAGO the net payments, all up to
   DATA and including those booked on the rows that change the commitment, and
   SALDO = VADEM + reinforcements - ANULADO - PAGO, always greater than zero. */
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
  PKEMP      INTEGER,
  NEMPG      INTEGER,
  FICHA      INTEGER,
  DATAE      DATE,
  VADEM      NUMERIC(15,2),
  ANULADO    NUMERIC(15,2),
  LIQUIDADO  NUMERIC(15,2),
  PAGO       NUMERIC(15,2),
  SALDO      NUMERIC(15,2))
AS
DECLARE VARIABLE REFORCO NUMERIC(15,2);
DECLARE VARIABLE PARTE NUMERIC(15,2);
DECLARE VARIABLE DOC INTEGER;
DECLARE VARIABLE VALOR NUMERIC(15,2);
DECLARE VARIABLE DATA_DOC DATE;
DECLARE VARIABLE E_REFORCO CHAR(1);
BEGIN
  /* Every look-up goes by the key of one commitment; the dates are compared as "+ 0" so that no
     date index is scanned for it. */
  FOR SELECT A.PKEMP, A.NEMPG, A.FICHA, A.DATAE, A.VADEM FROM DESPES A
      WHERE A.VADEM > 0 AND A.PKEMPA IS NULL AND A.DATAE <= :DATA
      ORDER BY A.PKEMP
      INTO :PKEMP, :NEMPG, :FICHA, :DATAE, :VADEM
  DO
  BEGIN
    REFORCO = 0;
    ANULADO = 0;
    SELECT COALESCE(SUM(L.VADEM), 0) FROM DESSUB L WHERE L.PKEMP = :PKEMP AND L.DATAE + 0 <= :DATA
    INTO :LIQUIDADO;
    SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = :PKEMP AND P.DTLAN + 0 <= :DATA
    INTO :PAGO;
    FOR SELECT Y.PKEMP, Y.VADEM, Y.DATAE, Y.REFORCO FROM DESPES Y WHERE Y.PKEMPA = :PKEMP
        INTO :DOC, :VALOR, :DATA_DOC, :E_REFORCO
    DO
    BEGIN
      IF (DATA_DOC <= DATA) THEN
      BEGIN
        IF (VALOR < 0) THEN ANULADO = ANULADO - VALOR;
        ELSE IF (E_REFORCO = 'S') THEN REFORCO = REFORCO + VALOR;
      END
      SELECT COALESCE(SUM(L.VADEM), 0) FROM DESSUB L WHERE L.PKEMP = :DOC AND L.DATAE + 0 <= :DATA
      INTO :PARTE;
      LIQUIDADO = LIQUIDADO + PARTE;
      SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = :DOC AND P.DTLAN + 0 <= :DATA
      INTO :PARTE;
      PAGO = PAGO + PARTE;
    END
    SALDO = VADEM + REFORCO - ANULADO - PAGO;
    IF (SALDO > 0) THEN SUSPEND;
  END
END^

/* RAZAO_EXTRA(EMPRESA, EXTRA, DTINI, DTFIM): the ledger of the extra-budgetary items whose
   entity and item number, as text, are LIKE the first two arguments ('%' for all). Per item:
   one opening row dated DTINI (SALDO_INICIAL = the item's opening balance plus the receipts and
   minus the payments before DTINI), then one row per receipt (CREDI, from the revenue postings
   of the item's revenue lines) and per payment (DEBIT, from the payments of the item's expense
   lines) of the period, in date order. SALDO of a row is SALDO_INICIAL + CREDI - DEBIT, so the
   sum of SALDO over an item is its balance at DTFIM. */
CREATE PROCEDURE RAZAO_EXTRA (EMPRESA_FILTRO VARCHAR(10), EXTRA_FILTRO VARCHAR(10),
                              DTINI DATE, DTFIM DATE)
RETURNS (
  EMPRESA        INTEGER,
  EXTRA          INTEGER,
  BALCO          VARCHAR(15),
  TITCO          VARCHAR(60),
  DTLAN          DATE,
  NOME           VARCHAR(200),
  SALDO_INICIAL  NUMERIC(15,2),
  CREDI          NUMERIC(15,2),
  DEBIT          NUMERIC(15,2),
  SALDO          NUMERIC(15,2))
AS
DECLARE VARIABLE ENTRADAS NUMERIC(15,2);
DECLARE VARIABLE SAIDAS NUMERIC(15,2);
DECLARE VARIABLE ORDEM INTEGER;
BEGIN
  FOR SELECT X.EMPRESA, X.EXTRA, X.BALCO, X.TITCO, COALESCE(X.SALDO_INICIAL, 0) FROM EXTRA X
      WHERE CAST(X.EMPRESA AS VARCHAR(10)) LIKE :EMPRESA_FILTRO
        AND CAST(X.EXTRA AS VARCHAR(10)) LIKE :EXTRA_FILTRO
      ORDER BY X.EMPRESA, X.EXTRA
      INTO :EMPRESA, :EXTRA, :BALCO, :TITCO, :SALDO_INICIAL
  DO
  BEGIN
    SELECT COALESCE(SUM(A.VAREC), 0) FROM RECEIT A
    INNER JOIN RECDIS R ON R.FICHA = A.FICHA
    WHERE R.EXTRA = 'S' AND R.FICHA_EXTRA = :EXTRA AND R.EMPRESA = :EMPRESA AND A.DTLAN < :DTINI
    INTO :ENTRADAS;
    SELECT COALESCE(SUM(P.VAPAG), 0) FROM VIEWVAPAG P
    INNER JOIN DESDIS D ON D.FICHA = P.FICHA
    WHERE D.EXTRA = 'S' AND D.FICHA_EXTRA = :EXTRA AND D.EMPRESA = :EMPRESA AND P.DTPAG < :DTINI
    INTO :SAIDAS;
    SALDO_INICIAL = SALDO_INICIAL + ENTRADAS - SAIDAS;
    DTLAN = :DTINI;
    NOME = 'SALDO ANTERIOR';
    CREDI = 0;
    DEBIT = 0;
    SALDO = SALDO_INICIAL;
    SUSPEND;

    SALDO_INICIAL = 0;
    FOR SELECT DTLAN, NOME, CREDI, DEBIT, ORDEM FROM (
          SELECT A.DTLAN, COALESCE(A.HISTORICO, 'RECEITA EXTRAORCAMENTARIA') AS NOME,
                 A.VAREC AS CREDI, CAST(0 AS NUMERIC(15,2)) AS DEBIT, A.NLANC AS ORDEM
          FROM RECEIT A
          INNER JOIN RECDIS R ON R.FICHA = A.FICHA
          WHERE R.EXTRA = 'S' AND R.FICHA_EXTRA = :EXTRA AND R.EMPRESA = :EMPRESA
            AND A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM
          UNION ALL
          SELECT P.DTPAG, COALESCE(O.PRODU, 'PAGAMENTO EXTRAORCAMENTARIO'),
                 CAST(0 AS NUMERIC(15,2)), P.VAPAG, P.ORDPG
          FROM VIEWVAPAG P
          INNER JOIN DESDIS D ON D.FICHA = P.FICHA
          LEFT JOIN ORDPAG O ON O.ORDPG = P.ORDPG
          WHERE D.EXTRA = 'S' AND D.FICHA_EXTRA = :EXTRA AND D.EMPRESA = :EMPRESA
            AND P.DTPAG >= :DTINI AND P.DTPAG <= :DTFIM)
        ORDER BY 1, 5
        INTO :DTLAN, :NOME, :CREDI, :DEBIT, :ORDEM
    DO
    BEGIN
      SALDO = CREDI - DEBIT;
      SUSPEND;
    END
  END
END^

SET TERM ; ^

COMMIT;
