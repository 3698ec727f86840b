/*
  The PCASP reference database of the KEPO suite (TABDEF/TCE_PCASP.FDB): which states use the
  standard rules, the accounting rules of expense categories and budget revenue codes per state
  and year, the event groups of the chart of accounts and stored auxiliary files.
  Firebird 3, dialect 3, default character set WIN1252. Run after CREATE DATABASE or CONNECT; the
  objects belong to the user who runs it (the suite's database user).

  Rule columns hold SQL predicates on an account column written as the word CONTA between comment
  marks; the reader puts its own account column in its place. The rows below are the rules of Paraíba (UF PB) for the
  expense categories and budget revenue codes of an ordinary municipality, written for 2017 and
  repeated for the neighbouring years.
*/

SET SQL DIALECT 3;

/* The states. UTILIZA_*_PADRAO = 'S': the state uses the standard (UF SP) rules of revenue,
   expense or chart of accounts; EXERC_INICIAL: first year under the PCASP. */
CREATE TABLE ESTADOS_PCASP (
  UF                      CHAR(2) NOT NULL,
  NOME                    VARCHAR(40),
  UTILIZA_RECEITA_PADRAO  CHAR(1) DEFAULT 'S',
  UTILIZA_DESPESA_PADRAO  CHAR(1) DEFAULT 'S',
  UTILIZA_PLANO_PADRAO    CHAR(1) DEFAULT 'S',
  EXERC_INICIAL           VARCHAR(4),
  CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

/* Rule of an expense category: CATEC without points, with the state's default sub-element
   (e.g. 3390390100). EMPENHO_DEBITO/EMPENHO_CREDITO: the accounts of the commitment event;
   CONTA_VARIACAO: the account of the expense (variation or asset); CONTA_COMPETEN: the liability
   recognised on liquidation. */
CREATE TABLE TABCATEC (
  CATEC            VARCHAR(16) NOT NULL,
  UF               CHAR(2) NOT NULL,
  ANO              INTEGER NOT NULL,
  NOME             VARCHAR(100),
  EMPENHO_DEBITO   VARCHAR(500),
  EMPENHO_CREDITO  VARCHAR(500),
  CONTA_VARIACAO   VARCHAR(9),
  CONTA_COMPETEN   VARCHAR(9),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);

/* Rule of a budget revenue code (digits, cut to the state's code length): the variation account
   of the revenue and the asset account of its recognition, with their filters. */
CREATE TABLE TABRECEITA (
  CODRE            VARCHAR(16) NOT NULL,
  UF               CHAR(2) NOT NULL,
  ANO              INTEGER NOT NULL,
  NOME             VARCHAR(120),
  FILTRO_VARIACAO  VARCHAR(500),
  FILTRO_COMPETEN  VARCHAR(500),
  CONTA_VARIACAO   VARCHAR(9),
  CONTA_COMPETEN   VARCHAR(9),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

/* Event groups: each group lists its debit row ('D') followed by its credit row ('C'). */
CREATE TABLE GRUPO (
  EVENTO  VARCHAR(10) NOT NULL,
  GRUPO   INTEGER NOT NULL,
  CONTA   VARCHAR(9) NOT NULL,
  D_C     CHAR(1) NOT NULL,
  ANO     INTEGER NOT NULL,
  UF      CHAR(2) NOT NULL,
  CONSTRAINT PK_GRUPO PRIMARY KEY (EVENTO, GRUPO, D_C, ANO, UF)
);

/* Auxiliary files kept in the database, by name (upper case). */
CREATE TABLE ARQ_AUX (
  NOMEARQ  VARCHAR(60) NOT NULL,
  CODIGO   INTEGER,
  DADOS    BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ARQ_AUX PRIMARY KEY (NOMEARQ)
);

COMMIT;

/* ============================================================================================
   States
   ============================================================================================ */

INSERT INTO ESTADOS_PCASP VALUES ('AC', 'Acre', 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AL', 'Alagoas', 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AM', 'Amazonas', 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AP', 'Amapá', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('BA', 'Bahia', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('CE', 'Ceará', 'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('DF', 'Distrito Federal', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('ES', 'Espírito Santo', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('GO', 'Goiás', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MA', 'Maranhão', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MG', 'Minas Gerais', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('MS', 'Mato Grosso do Sul', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MT', 'Mato Grosso', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PA', 'Pará', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PB', 'Paraíba', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PE', 'Pernambuco', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PI', 'Piauí', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PR', 'Paraná', 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RJ', 'Rio de Janeiro', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RN', 'Rio Grande do Norte', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RO', 'Rondônia', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RR', 'Roraima', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RS', 'Rio Grande do Sul', 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SC', 'Santa Catarina', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SE', 'Sergipe', 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SP', 'São Paulo', 'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('TO', 'Tocantins', 'N', 'N', 'N', '2015');

/* ============================================================================================
   Expense categories of PB
   ============================================================================================ */

/* Commitment: available credit to committed credit. The variation account and the liability
   depend on the kind of expense. */
INSERT INTO TABCATEC VALUES ('3190010100', 'PB', 2017, 'Aposentadorias do RPPS', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '321110100', '211410100');
INSERT INTO TABCATEC VALUES ('3190030100', 'PB', 2017, 'Pensões do RPPS', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '322110100', '211410100');
INSERT INTO TABCATEC VALUES ('3190040100', 'PB', 2017, 'Contratação por tempo determinado', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '311110100', '211110100');
INSERT INTO TABCATEC VALUES ('3190110100', 'PB', 2017, 'Vencimentos e salários', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '311110100', '211110100');
INSERT INTO TABCATEC VALUES ('3190114300', 'PB', 2017, 'Décimo terceiro salário', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '311110200', '211110100');
INSERT INTO TABCATEC VALUES ('3190114400', 'PB', 2017, 'Férias - abono constitucional', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '311110300', '211110100');
INSERT INTO TABCATEC VALUES ('3190130200', 'PB', 2017, 'Contribuições previdenciárias - INSS', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '312110200', '211420100');
INSERT INTO TABCATEC VALUES ('3191130100', 'PB', 2017, 'Contribuição patronal para o RPPS', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '312210100', '211430100');
INSERT INTO TABCATEC VALUES ('3390140100', 'PB', 2017, 'Diárias no país', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390300100', 'PB', 2017, 'Combustíveis e lubrificantes automotivos', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390300700', 'PB', 2017, 'Gêneros de alimentação', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390300900', 'PB', 2017, 'Material farmacológico', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390301600', 'PB', 2017, 'Material de expediente', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390302200', 'PB', 2017, 'Material de limpeza e produtos de higienização', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390302400', 'PB', 2017, 'Material para manutenção de bens imóveis', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390303500', 'PB', 2017, 'Material laboratorial', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390303900', 'PB', 2017, 'Material para manutenção de veículos', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331110100', '213110100');
INSERT INTO TABCATEC VALUES ('3390320100', 'PB', 2017, 'Material de distribuição gratuita', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '331210100', '213110100');
INSERT INTO TABCATEC VALUES ('3390330100', 'PB', 2017, 'Passagens para o país', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332110200', '213110100');
INSERT INTO TABCATEC VALUES ('3390361500', 'PB', 2017, 'Locação de imóveis - pessoa física', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332200100', '213110100');
INSERT INTO TABCATEC VALUES ('3390363500', 'PB', 2017, 'Serviços de apoio administrativo, técnico e operacional', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332200100', '213110100');
INSERT INTO TABCATEC VALUES ('3390390500', 'PB', 2017, 'Serviços técnicos profissionais', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390391000', 'PB', 2017, 'Locação de imóveis', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390391700', 'PB', 2017, 'Manutenção e conservação de máquinas e equipamentos', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390391900', 'PB', 2017, 'Manutenção e conservação de veículos', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390394300', 'PB', 2017, 'Serviços de energia elétrica', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300200', '213110100');
INSERT INTO TABCATEC VALUES ('3390394400', 'PB', 2017, 'Manutenção e conservação de bens imóveis', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390395800', 'PB', 2017, 'Serviços de telecomunicações', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300200', '213110100');
INSERT INTO TABCATEC VALUES ('3390396300', 'PB', 2017, 'Serviços gráficos e editoriais', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390397800', 'PB', 2017, 'Limpeza e conservação', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390399900', 'PB', 2017, 'Outros serviços de terceiros - pessoa jurídica', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390460100', 'PB', 2017, 'Auxílio-alimentação', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '311210100', '211110100');
INSERT INTO TABCATEC VALUES ('3390471200', 'PB', 2017, 'Contribuição para o PIS/PASEP', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '371200000', '214110100');
INSERT INTO TABCATEC VALUES ('3390489900', 'PB', 2017, 'Outros auxílios financeiros a pessoas físicas', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '352200000', '213110100');
INSERT INTO TABCATEC VALUES ('3350430100', 'PB', 2017, 'Subvenções sociais', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '352100000', '213110100');
INSERT INTO TABCATEC VALUES ('4490519100', 'PB', 2017, 'Obras em andamento', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '123210600', '213110100');
INSERT INTO TABCATEC VALUES ('4490523500', 'PB', 2017, 'Equipamentos de processamento de dados', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '123110100', '213110100');
INSERT INTO TABCATEC VALUES ('4490524200', 'PB', 2017, 'Mobiliário em geral', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '123110100', '213110100');
INSERT INTO TABCATEC VALUES ('4490525200', 'PB', 2017, 'Veículos de tração mecânica', '/*CONTA*/ = ''622110000''', '/*CONTA*/ = ''622130100''', '123110100', '213110100');

/* ============================================================================================
   Budget revenue codes of PB
   ============================================================================================ */

/* Recognition of a revenue: receivable asset against the revenue's variation account. */
INSERT INTO TABRECEITA VALUES ('11120200', 'PB', 2017, 'Imposto sobre a propriedade predial e territorial urbana - IPTU', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '411210100', '112110100');
INSERT INTO TABRECEITA VALUES ('11120431', 'PB', 2017, 'Imposto de renda retido nas fontes sobre os rendimentos do trabalho', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '411230100', '112110100');
INSERT INTO TABRECEITA VALUES ('11120800', 'PB', 2017, 'Imposto sobre transmissão inter vivos de bens imóveis - ITBI', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '411220100', '112110100');
INSERT INTO TABRECEITA VALUES ('11130500', 'PB', 2017, 'Imposto sobre serviços de qualquer natureza - ISS', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '411310100', '112110100');
INSERT INTO TABRECEITA VALUES ('11212500', 'PB', 2017, 'Taxa de licença para funcionamento', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '412100100', '112110100');
INSERT INTO TABRECEITA VALUES ('12102901', 'PB', 2017, 'Contribuição do servidor ativo civil para o RPPS', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '421110100', '112110200');
INSERT INTO TABRECEITA VALUES ('13250100', 'PB', 2017, 'Remuneração de depósitos bancários', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '441110100', '113810100');
INSERT INTO TABRECEITA VALUES ('13280000', 'PB', 2017, 'Outras receitas de valores mobiliários', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '441110100', '113810100');
INSERT INTO TABRECEITA VALUES ('17210102', 'PB', 2017, 'Cota-parte do Fundo de Participação dos Municípios - FPM', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452110100', '113620100');
INSERT INTO TABRECEITA VALUES ('17210105', 'PB', 2017, 'Cota-parte do Imposto sobre a propriedade territorial rural - ITR', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452110200', '113620100');
INSERT INTO TABRECEITA VALUES ('17213300', 'PB', 2017, 'Transferências de recursos do Sistema Único de Saúde - SUS', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452130100', '113620100');
INSERT INTO TABRECEITA VALUES ('17213400', 'PB', 2017, 'Transferências do Fundo Nacional de Assistência Social - FNAS', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452130200', '113620100');
INSERT INTO TABRECEITA VALUES ('17213501', 'PB', 2017, 'Transferência do salário-educação', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452130300', '113620100');
INSERT INTO TABRECEITA VALUES ('17213503', 'PB', 2017, 'Programa Nacional de Alimentação Escolar - PNAE', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452130300', '113620100');
INSERT INTO TABRECEITA VALUES ('17220101', 'PB', 2017, 'Cota-parte do ICMS', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452210100', '113620200');
INSERT INTO TABRECEITA VALUES ('17220102', 'PB', 2017, 'Cota-parte do IPVA', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452210200', '113620200');
INSERT INTO TABRECEITA VALUES ('17240100', 'PB', 2017, 'Transferências de recursos do FUNDEB', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''113%''', '452410100', '113620300');
INSERT INTO TABRECEITA VALUES ('19311100', 'PB', 2017, 'Receita da dívida ativa do IPTU', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '411210100', '112510100');
INSERT INTO TABRECEITA VALUES ('72102900', 'PB', 2017, 'Contribuição patronal para o RPPS - intraorçamentária', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '421120100', '112110200');
INSERT INTO TABRECEITA VALUES ('91130500', 'PB', 2017, 'Restituição do imposto sobre serviços de qualquer natureza - ISS', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''112%''', '411310100', '112110100');

/* ============================================================================================
   Event groups of PB (pairs of the group 8.13-22 as kept for the previous year's closing)
   ============================================================================================ */

INSERT INTO GRUPO VALUES ('8.13-22', 1, '218810101', 'D', 2016, 'PB');
INSERT INTO GRUPO VALUES ('8.13-22', 1, '218810199', 'C', 2016, 'PB');
INSERT INTO GRUPO VALUES ('8.13-22', 2, '213110100', 'D', 2016, 'PB');
INSERT INTO GRUPO VALUES ('8.13-22', 2, '213110400', 'C', 2016, 'PB');
INSERT INTO GRUPO VALUES ('8.13-22', 3, '211110100', 'D', 2016, 'PB');
INSERT INTO GRUPO VALUES ('8.13-22', 3, '211110400', 'C', 2016, 'PB');

/* ============================================================================================
   The same rules for the neighbouring years
   ============================================================================================ */

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE ANO INTEGER;
BEGIN
  FOR SELECT 2014 FROM RDB$DATABASE UNION ALL SELECT 2015 FROM RDB$DATABASE
      UNION ALL SELECT 2016 FROM RDB$DATABASE UNION ALL SELECT 2018 FROM RDB$DATABASE
      UNION ALL SELECT 2019 FROM RDB$DATABASE UNION ALL SELECT 2020 FROM RDB$DATABASE
      INTO :ANO
  DO
  BEGIN
    INSERT INTO TABCATEC (CATEC, UF, ANO, NOME, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
      SELECT CATEC, UF, :ANO, NOME, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN
      FROM TABCATEC WHERE ANO = 2017;
    INSERT INTO TABRECEITA (CODRE, UF, ANO, NOME, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN)
      SELECT CODRE, UF, :ANO, NOME, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN
      FROM TABRECEITA WHERE ANO = 2017;
    INSERT INTO GRUPO (EVENTO, GRUPO, CONTA, D_C, ANO, UF)
      SELECT EVENTO, GRUPO, CONTA, D_C, :ANO - 1, UF FROM GRUPO WHERE ANO = 2016;
  END
END^
SET TERM ; ^

/* ============================================================================================
   Auxiliary files
   ============================================================================================ */

INSERT INTO ARQ_AUX VALUES ('CONTA_CORRENTE_PB.TXT', 1,
'Tipos de conta-corrente do PCASP da Paraíba:
0 Sem conta-corrente
1 Indicador de superávit financeiro
2 Empenho por unidade e número
3 Fonte de recursos
4 Receita e fonte
5 Conta bancária
6 Dotação orçamentária
7 Credor ou devedor
8 Liquidação
9 Empenho por unidade, número e ano
10 Programa e ação por exercício de competência');

COMMIT;
