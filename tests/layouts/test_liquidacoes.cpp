// The liquidation files, line by line as the court reads them, from March 2017 of a small
// municipality: "Liquidacao.txt", "EstornoLiquidacao.txt", "LiquidacaoRestos.txt" and
// "EstornoLiquidacaoRestos.txt"; and the journal lock of the liquidations.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "export/ExportacaoSagres.h"
#include "layouts/DespesaDeTeste.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

using namespace despesa;

namespace {

// Solution text that follows the last "|" of every expected liquidation error in this file.
const QString kSolucao = u("INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");
// An invoice key exactly 44 characters long, the width of the key field, so it fills the field
// with no padding.
const QString kChave = u("25170312345678000190550010000001231000001234");
// 44 + 15 + 12 + 8 = 79 blanks. A line with no usable invoice shows these in place of key, number,
// series and date.
const QString kSemNota = QString(44 + 15 + 12 + 8, u' ');  // key, number, series, date

// Adds one helper to the March fixture. It reads the lines of a file that the run rejects.
class Liquidacoes : public ArquivosDeMarco {
 protected:
  // The lines of a file that is rejected, as it was completed before its rejection removed it.
  QStringList linhasAntesDeRejeitar(const QString& arquivo, Arquivo item) {
    // Once the file is rejected it is removed from the output (the Liquidacao test checks this
    // with QFileInfo::exists). So its lines can only be read from what was recorded while it was
    // written.
    gera({item});
    return gravadas(arquivo);
  }
};

// The first 37 characters of a liquidation line of entity 1, unit 01.02, in 2017.
QString inicio(const char* nempg, const char* numsub, const char* data) {
  // 6 + 4 + 5 + 7 + 7 + 8 = 37 characters, with the date as DDMMYYYY. For example,
  // inicio("0000101", "0000001", "10032017") begins with "2010012017001020000101".
  return u("201001") + u("2017") + u("00102") + u(nempg) + u(numsub) + u(data);
}

// A full line is 37 + 2 + 44 + 15 + 12 + 8 + 16 + 16 + 10 + 6 = 166 characters, with or without an
// invoice.
TEST_F(Liquidacoes, LinhaCompletaComESemNotaFiscal) {
  Empenho servico{1, 101};
  Liquidacao l1{1};
  Nota nota{1, 1};
  nota.chave = kChave;
  Empenho material{2, 102};
  material.catec = u("3.3.90.30.01");
  Liquidacao l2{2};
  l2.datae = u("2017-03-15");
  l2.vadem = u("250.50");
  monta(insere(servico) + insere(l1) + insere(nota) + insere(material) + insere(l2));

  // Both files are requested. No reversal exists, so the reversal file ends with no lines in state
  // SemDados, not Gravado.
  EXPECT_EQ(gera({kLiquidacao, kEstornoLiquidacao}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(Erros(*amb->run), QStringList());
  // The first liquidation uses the defaults: liquidation dated 10032017, invoice dated 08032017,
  // both values 1000,00.
  const QString comNota = inicio("0000101", "0000001", "10032017")  // 1-37
                          + u("01")                                 // invoice type
                          + kChave                                  // electronic invoice key
                          + u("000000000000123")                    // invoice number
                          + esq(u("A1"), 12)                        // series
                          + u("08032017")                           // invoice date
                          + u("0000000001000,00")                   // invoice value
                          + u("0000000001000,00")                   // liquidated
                          + u("0000000000")                         // not payroll
                          + u("000000");
  // With no invoice, the type is "00" and the invoice value is zero. vadem "250.50" becomes
  // "0000000000250,50": the decimal point turns into a comma and the value is zero-padded to 16.
  const QString semNota = inicio("0000102", "0000001", "15032017") + u("00") + kSemNota +
                          u("0000000000000,00") + u("0000000000250,50") + u("0000000000") +
                          u("000000");
  // The widths are checked first, so a wrong total length fails here rather than as an unclear
  // line mismatch.
  ASSERT_EQ(comNota.size(), 166);
  ASSERT_EQ(semNota.size(), 166);
  EXPECT_EQ(linhas(u("Liquidacao.txt")), (QStringList{comNota, semNota}));
  EXPECT_EQ(estado(u("Liquidacao.txt")), EstadoArquivo::Gravado);
  EXPECT_EQ(linhas(u("EstornoLiquidacao.txt")), QStringList());
  EXPECT_EQ(estado(u("EstornoLiquidacao.txt")), EstadoArquivo::SemDados);
}

TEST_F(Liquidacoes, NumeroESerieDaNotaFiscal) {
  QString sql;
  const struct {
    int nempg;
    const char* catec;
    const char* nota;   // nullptr: no invoice
    const char* serie;  // nullptr: NULL
  } casos[] = {
      {201, "3.3.90.39.05", "S/N", "U"},   // no digits: no invoice
      {202, "3.3.90.39.05", "0000", "U"},  // all zeros: no invoice
      {203, "3.3.90.39.05", nullptr, nullptr},
      {204, "3.3.90.30.01", "77", nullptr},   // an invoice without series
      {205, "3.3.90.36.27", "88", "B"},       // required and present
      {206, "3.3.90.30.01", "S/N", nullptr},  // not an invoice: no series needed
  };
  // n is used as the key of the commitment, the liquidation and the invoice, so each case stays a
  // separate set of records.
  int n = 0;
  for (const auto& c : casos) {
    ++n;
    Empenho e{n, c.nempg};
    e.catec = u(c.catec);
    sql += insere(e) + insere(Liquidacao{n});
    // A null nota means no invoice row is inserted at all (case 203). This differs from a row
    // whose number has no usable digits.
    if (c.nota) {
      Nota nota{n, n};
      nota.nota = u(c.nota);
      nota.serie = c.serie ? u(c.serie) : QString();
      nota.valor = u("10.00");
      sql += insere(nota);
    }
  }
  monta(sql);
  // The expected errors make the run reject Liquidacao.txt, so the lines are read before that
  // rejection.
  const QStringList l = linhasAntesDeRejeitar(u("Liquidacao.txt"), kLiquidacao);
  // One error per case: 201–203 lack a number for element 39, and 204 lacks a series. Cases 205
  // and 206 raise none. The format is "16|LIQUIDACAO|<commitment>|<message> |" followed by
  // kSolucao.
  EXPECT_EQ(Erros(*amb->run),
            (QStringList{
                u("16|LIQUIDACAO|201|INFORME O NÚMERO DA NOTA FISCAL PARA O "
                  "EMPENHO/FICHA/ELEMENTO - [201/1/39] |") +
                    kSolucao,
                u("16|LIQUIDACAO|202|INFORME O NÚMERO DA NOTA FISCAL PARA O "
                  "EMPENHO/FICHA/ELEMENTO - [202/1/39] |") +
                    kSolucao,
                u("16|LIQUIDACAO|203|INFORME O NÚMERO DA NOTA FISCAL PARA O "
                  "EMPENHO/FICHA/ELEMENTO - [203/1/39] |") +
                    kSolucao,
                u("16|LIQUIDACAO|204|INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - "
                  "[204/1] |") +
                    kSolucao,
            }));
  // Every liquidation was written, then the file was rejected.
  EXPECT_EQ(estado(u("Liquidacao.txt")), EstadoArquivo::Rejeitado);
  // The monthly file name is entity and unit "201001" followed by month and year "032017".
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017Liquidacao.txt")));
  ASSERT_EQ(l.size(), 6);
  // Every case with an invoice row carries an invoice value of 10,00 and the default liquidated
  // 1000,00.
  const QString resto =
      u("0000000000010,00") + u("0000000001000,00") + u("0000000000") + u("000000");
  // Cases 201 and 202 keep type "01" because an invoice row exists. Their number ("S/N", "0000")
  // yields nothing, so key, number, series and date stay blank.
  EXPECT_EQ(l[0], inicio("0000201", "0000001", "10032017") + u("01") + kSemNota + resto);
  EXPECT_EQ(l[1], inicio("0000202", "0000001", "10032017") + u("01") + kSemNota + resto);
  // With no invoice row, case 203 gets type "00" and a zero invoice value instead of 10,00.
  EXPECT_EQ(l[2], inicio("0000203", "0000001", "10032017") + u("00") + kSemNota +
                      u("0000000000000,00") + u("0000000001000,00") + u("0000000000") +
                      u("000000"));
  // The key is blank because none was set. "77" is zero-padded to 15, and the missing series is 12
  // blanks even though an error was raised.
  EXPECT_EQ(l[3], inicio("0000204", "0000001", "10032017") + u("01") + QString(44, u' ') +
                      u("000000000000077") + QString(12, u' ') + u("08032017") + resto);
  EXPECT_EQ(l[4], inicio("0000205", "0000001", "10032017") + u("01") + QString(44, u' ') +
                      u("000000000000088") + esq(u("B"), 12) + u("08032017") + resto);
  // Case 206: "S/N" gives no number. Element 30.01 does not require one, so there is no error, yet
  // the line is blanked like 201.
  EXPECT_EQ(l[5], inicio("0000206", "0000001", "10032017") + u("01") + kSemNota + resto);
}

TEST_F(Liquidacoes, AgrupamentoDaFolhaDePagamento) {
  Empenho comCodigo{1, 301};
  comCodigo.catec = u("3.1.90.11.02");  // court classification 3.1.90.11.01
  Liquidacao l1{1};
  l1.folha = u("12");
  Empenho semCodigo{2, 302};
  semCodigo.catec = u("3.1.90.11.02");
  // Two liquidations of the same commitment, both missing the grouping. The expected errors name
  // only [302/1] once, not once per liquidation.
  Liquidacao l2a{2, 1}, l2b{2, 2};  // two liquidations without grouping: listed once
  l2b.vadem = u("500.00");
  Empenho naoFolha{3, 303};
  naoFolha.catec = u("3.3.90.30.01");
  Liquidacao l3{3};
  l3.folha = u("12");
  Empenho intra{4, 304};
  // Modality 91 requires the grouping, even though elemento 13 of modality 90 does not.
  intra.catec = u("3.1.91.13.01");  // modality 91
  monta(insere(comCodigo) + insere(l1) + insere(semCodigo) + insere(l2a) + insere(l2b) +
        insere(naoFolha) + insere(l3) + insere(intra) + insere(Liquidacao{4}));

  const QStringList l = linhasAntesDeRejeitar(u("Liquidacao.txt"), kLiquidacao);
  EXPECT_EQ(Erros(*amb->run),
            (QStringList{u("16|LIQUIDACAO|302|INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O "
                           "EMPENHO/FICHA - [302/1] |") +
                             kSolucao,
                         u("16|LIQUIDACAO|304|INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O "
                           "EMPENHO/FICHA - [304/1] |") +
                             kSolucao}));
  // The errors do not drop any line: 301, 302 twice, 303 and 304 are all written before the
  // rejection.
  ASSERT_EQ(l.size(), 5);
  const QStringList agrupamentos = {u("0000000012"), u("0000000000"), u("0000000000"),
                                    u("0000000000"), u("0000000000")};
  for (int i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].size(), 166);
    // The grouping sits at offset 150 (37 + 2 + 79 + 16 + 16). Only 301 shows "12"; 303 has folha
    // "12" but is not payroll, so it gets zeros.
    EXPECT_EQ(l[i].mid(150, 10), agrupamentos[i]) << i;
  }
}

// A carried-over commitment (line 8001) is in both liquidation files; a line booked to 3211 is in
// none; reversals go to the reversal files with their motive and the amount made positive.
TEST_F(Liquidacoes, RestosAPagarEEstornos) {
  // The third constructor argument is the line (ficha). Ficha 8001 makes this commitment
  // carried-over.
  Empenho restos{1, 401, 8001};
  restos.catec = u("3.3.90.30.01");
  restos.datae = u("2016-11-10");
  Liquidacao l1{1, 1};
  l1.datae = u("2017-03-12");
  l1.vadem = u("400.00");
  // Liquidacao{1, 2, 1} is liquidation 2 reversing liquidation 1, as estorno401 below shows.
  Liquidacao estorno{1, 2, 1};
  estorno.datae = u("2017-03-22");
  estorno.vadem = u("-100.00");
  // Uppercased, with accents and the hyphen stripped, this motive becomes "DEVOLUCAO PARCIAL  ITEM
  // AVARIADO", with two spaces where the hyphen stood.
  estorno.produ = u("Devolução parcial - item avariado");
  // Ficha 9 stands for the 3211 line. Neither its liquidation nor its reversal appears in any of
  // the four files.
  Empenho linha3211{2, 402, 9};
  linha3211.catec = u("3.3.90.30.01");
  Liquidacao l2{2, 1};
  Liquidacao estorno2{2, 2, 1};
  estorno2.vadem = u("-10.00");
  Empenho corrente{3, 403};
  corrente.catec = u("3.3.90.30.01");
  Liquidacao l3{3, 1};
  Liquidacao estorno3{3, 2, 1};
  estorno3.datae = u("2017-03-28");
  estorno3.vadem = u("-0.50");
  // A null motive becomes 120 blanks in the reversal line.
  estorno3.produ = QString();
  monta(insere(restos) + insere(l1) + insere(estorno) + insere(linha3211) + insere(l2) +
        insere(estorno2) + insere(corrente) + insere(l3) + insere(estorno3));

  EXPECT_EQ(gera({kLiquidacao, kEstornoLiquidacao, kLiquidacaoRestos, kEstornoLiquidacaoRestos}),
            ResultadoExportacao::Sucesso);
  EXPECT_EQ(Erros(*amb->run), QStringList());
  // The carried-over liquidation appears in Liquidacao.txt with the same fields as in
  // LiquidacaoRestos.txt.
  const QString liquidacao401 = inicio("0000401", "0000001", "12032017") + u("00") + kSemNota +
                                u("0000000000000,00") + u("0000000000400,00");
  const QString liquidacao403 = inicio("0000403", "0000001", "10032017") + u("00") + kSemNota +
                                u("0000000000000,00") + u("0000000001000,00");
  EXPECT_EQ(linhas(u("Liquidacao.txt")),
            (QStringList{liquidacao401 + u("0000000000") + u("000000"),
                         liquidacao403 + u("0000000000") + u("000000")}));
  // The carried-over line has no 10-character payroll grouping: 166 − 10 = 156.
  const QString restosLinha = liquidacao401 + u("000000");
  ASSERT_EQ(restosLinha.size(), 156);
  EXPECT_EQ(linhas(u("LiquidacaoRestos.txt")), QStringList{restosLinha});

  const QString motivo = esq(u("DEVOLUCAO PARCIAL  ITEM AVARIADO"), 120);
  // In the carried-over reversal file, the only liquidation number is the reversal's (0000002): 37
  // + 120 + 16 + 6 = 179.
  const QString estornoRestos =
      inicio("0000401", "0000002", "22032017") + motivo + u("0000000000100,00") + u("000000");
  ASSERT_EQ(estornoRestos.size(), 179);
  EXPECT_EQ(linhas(u("EstornoLiquidacaoRestos.txt")), QStringList{estornoRestos});

  // The current reversal carries both the reversed and the reversing liquidation: 6 + 4 + 5 + 7 +
  // 7 + 7 + 8 + 120 + 16 + 6 = 186. The -100.00 is written as 100,00.
  const QString estorno401 = u("201001") + u("2017") + u("00102") + u("0000401") +
                             u("0000001")    // the reversed liquidation
                             + u("0000002")  // the reversal
                             + u("22032017") + motivo + u("0000000000100,00") + u("000000");
  // −0.50 is written as "0000000000000,50", with no sign.
  const QString estorno403 = u("201001") + u("2017") + u("00102") + u("0000403") + u("0000001") +
                             u("0000002") + u("28032017") + QString(120, u' ') +
                             u("0000000000000,50") + u("000000");
  ASSERT_EQ(estorno401.size(), 186);
  EXPECT_EQ(linhas(u("EstornoLiquidacao.txt")), (QStringList{estorno401, estorno403}));
}

TEST_F(Liquidacoes, ConsolidadoSemCondicaoDeEntidade) {
  // Adds ficha 8002 for entity 2, so that entity also has a carried-over line.
  QString sql =
      u("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) "
        "VALUES (8002, 2, '01.02', 'N', '3319039', '01', '001');\n");
  const int fichas[] = {1, 2, 8001, 8002};  // entity 1, 2, 1, 2
  for (int i = 0; i < 4; ++i) {
    Empenho e{i + 1, 501 + i, fichas[i]};
    e.catec = u("3.3.90.30.01");
    Liquidacao estorno{i + 1, 2, 1};
    estorno.vadem = u("-1.00");
    sql += insere(e) + insere(Liquidacao{i + 1}) + insere(estorno);
  }
  monta(sql);
  const QList<Arquivo> itens = {kLiquidacao, kEstornoLiquidacao, kLiquidacaoRestos,
                            kEstornoLiquidacaoRestos};
  const QStringList arquivos = {u("Liquidacao.txt"), u("EstornoLiquidacao.txt"),
                                u("LiquidacaoRestos.txt"), u("EstornoLiquidacaoRestos.txt")};
  // Entity 1 alone has fichas 1 and 8001. The carried-over one appears in both current and
  // carried-over files, giving 2, 2, 1, 1.
  const int soEntidade1[] = {2, 2, 1, 1};
  const int todas[] = {4, 4, 2, 2};

  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (int i = 0; i < arquivos.size(); ++i) {
    const QStringList l = linhas(arquivos[i]);
    EXPECT_EQ(l.size(), soEntidade1[i]) << arquivos[i].toStdString();
    for (const QString& x : l) EXPECT_EQ(x.left(6), u("201001")) << arquivos[i].toStdString();
  }

  // In consolidated mode, the entity filter (here naming only entity 99) is ignored. Both entities
  // 1 and 2 are exported, and the filter string is emptied afterward, as the check below shows.
  amb->run->selecao.consolidado = true;
  amb->run->estado.FILTRO_EMPRESA = u(" AND (B.EMPRESA IN(99))");
  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (int i = 0; i < arquivos.size(); ++i) {
    const QStringList l = linhas(arquivos[i]);
    ASSERT_EQ(l.size(), todas[i]) << arquivos[i].toStdString();
    // Lines are ordered by entity, so entity 1 comes first.
    EXPECT_EQ(l.first().left(6), u("201001")) << arquivos[i].toStdString();
    EXPECT_EQ(l.last().left(6), u("201002")) << arquivos[i].toStdString();
  }
  EXPECT_EQ(amb->run->estado.FILTRO_EMPRESA, QString());
}

// The four files are written with the same statements whatever the number of liquidations.
TEST_F(Liquidacoes, OsComandosNaoCrescemComAsLiquidacoes) {
  // Builds copias independent record sets with keys spaced by 10. It returns only the statements
  // prepared during generation, not during monta.
  const auto preparados = [&](int copias) {
    QString sql;
    for (int c = 0; c < copias; ++c) {
      const int k = 10 * c;
      Empenho servico{k + 1, 600 + k + 1};
      Empenho folha{k + 2, 600 + k + 2};
      folha.catec = u("3.1.90.11.02");
      Empenho restos{k + 3, 600 + k + 3, 8001};
      restos.catec = u("3.3.90.30.01");
      Liquidacao estorno{k + 3, 2, 1};
      estorno.vadem = u("-5.00");
      Liquidacao estornoCorrente{k + 1, 2, 1};
      estornoCorrente.vadem = u("-5.00");
      sql += insere(servico) + insere(Liquidacao{k + 1}) + insere(Nota{k + 1, k + 1}) +
             insere(estornoCorrente) + insere(folha) + insere(Liquidacao{k + 2}) + insere(restos) +
             insere(Liquidacao{k + 3}) + insere(estorno);
    }
    monta(sql);
    const quint64 antes = amb->dm->Conexao.statementsPrepared();
    // The payroll commitment (3.1.90.11.02) has no grouping, so the run ends with errors. Its
    // output is still counted.
    EXPECT_EQ(gera({kLiquidacao, kEstornoLiquidacao, kLiquidacaoRestos, kEstornoLiquidacaoRestos}),
              ResultadoExportacao::ComErros)  // the payroll liquidations have no grouping
        << amb->textosDasMensagens().join(u'|').toStdString();
    // Each copy has two reversals, the current one and the carried-over one, and both land in
    // EstornoLiquidacao.txt.
    EXPECT_EQ(linhas(u("EstornoLiquidacao.txt")).size(), 2 * copias);
    return amb->dm->Conexao.statementsPrepared() - antes;
  };
  const quint64 um = preparados(1);
  EXPECT_GT(um, 0u);
  // Ten copies prepare exactly as many statements as one, so the statements are reused across
  // records.
  EXPECT_EQ(preparados(10), um);
}

// A monthly send with the liquidation file clears the sent mark of the liquidations of the
// month's last day; a daily send writes the day's files and locks nothing.
TEST_F(Liquidacoes, TravaDasLiquidacoesDoUltimoDia) {
  Empenho e{1, 701};
  e.catec = u("3.3.90.30.01");
  Liquidacao l1{1, 1};
  Liquidacao l2{1, 2};
  l2.datae = u("2017-03-31");
  l2.vadem = u("10.00");
  monta(insere(e) + insere(l1) + insere(l2));
  // Lists NUMSUB followed by the ENVIOU_TCE flag, ordered by NUMSUB. For example, "1S,2N" means
  // liquidation 2 is not marked as sent.
  const auto marcas = [&] {
    return amb->dm->Conexao
        .scalar(
            u("SELECT LIST(X) FROM (SELECT NUMSUB || ENVIOU_TCE AS X FROM DESSUB ORDER BY NUMSUB)"))
        .toString();
  };

  // A daily run for 31 March writes the eight expense files with that day in their names.
  amb->escolha->DefineData(QDate(2017, 3, 31));
  amb->escolha->DefineDiario(true);
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::Sucesso);
  QStringList gerados;
  // The names start with a 14-character prefix, "201001" plus the day "31032017", which is
  // stripped here.
  for (const LinhaStatus& s : amb->run->Status()) gerados << s.ARQ.mid(14);
  EXPECT_EQ(gerados,
            (QStringList{u("Empenhos.txt"), u("Estorno.txt"), u("Liquidacao.txt"),
                         u("EstornoLiquidacao.txt"), u("Pagamentos.txt"), u("EstornoPagamento.txt"),
                         u("Retencao.txt"), u("EstornoRetencao.txt")}));
  // The day's liquidation, in the file of the day.
  EXPECT_EQ(amb->linhas(u("20100131032017Liquidacao.txt")).size(), 1);
  EXPECT_EQ(marcas(), u("1S,2S"));

  amb->escolha->DefineDiario(false);
  // A monthly run without the liquidation file leaves the marks as they are.
  EXPECT_EQ(gera({kEmpenhos}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(marcas(), u("1S,2S"));
  // Only liquidation 2, dated 31 March, loses its mark. Liquidation 1, dated the 10th, keeps "S".
  EXPECT_EQ(gera({kLiquidacao}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(marcas(), u("1S,2N"));
}

}  // namespace
