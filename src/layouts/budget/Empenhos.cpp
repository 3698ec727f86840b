/*
 * Produces the commitment file, the annulment file and the two files that relate commitments to
 * works and to biddings. The commitment, work and bidding queries share the same joins and month
 * filter, so they draw on the same commitments, while the annulment query selects negative
 * amounts. For the commitment file, a single EmpenhoCorrente is shared through a shared_ptr by the
 * layout's record preparation, validations and fields. It is filled once per record and read
 * afterwards, so its values belong to the record being written only if the preparation runs before
 * the others. CamposDaAnulacao takes the date column and the motive's rule as parameters.
 */
#include "layouts/budget/Empenhos.h"

#include <memory>
#include <optional>

#include "formato/FormataCampos.h"
#include "layouts/budget/DerivacoesEmpenho.h"
#include "layouts/GeracaoLayout.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"

namespace {

// Entity filter of the four files (rule A).
QString FiltroEmpresa(ContextoGeracao& e) {
  // The filter is stored in the run state, as the other layouts do, and is also returned so it can
  // be spliced into the query.
  e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
  return e.estado.FILTRO_EMPRESA;
}

// The joins of a commitment to its appropriation line, creditor, source and category, as the
// queries of "Empenhos.txt" and of the two relation files have them.
const QString kJuncoesDoEmpenho = QStringLiteral(
    "FROM   DESPES A   INNER JOIN DESDIS B    ON B.FICHA      = A.FICHA   INNER JOIN DESFOR C    "
    "ON C.CODIF      = A.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO   = A.VINGRUPO AND "
    "V.VINCODIGO = A.VINCODIGO   INNER JOIN TABCATEC Y  ON Y.CATEC      = A.CATEC   ");

// The month's commitments (positive amounts of budget lines) of the run's entities, by number.
QString EmpenhosDoMes(ContextoGeracao& e) {
  // The month's bounds come from the run state as ready SQL literals. ORDER BY A.NEMPG writes the
  // records in commitment-number order.
  return QStringLiteral(" WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N') ") + FiltroEmpresa(e) +
         QStringLiteral("  AND (A.DATAE >= ") + e.estado.sDtIni + QStringLiteral(" AND A.DATAE <= ") +
         e.estado.sDtFim + QStringLiteral(")") + QStringLiteral("ORDER BY ") +
         QStringLiteral("  A.NEMPG");
}

// The first fields of both relation files: the entity's managing unit, the budget unit (the first
// of the two columns named UNIDADE: the unit's local code), the commitment number and the
// managing unit again.
QVector<Campo> InicioDaRelacao() {
  return {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Codigo(5, QStringLiteral("UNIDADE")),               // 7-11
      NumeroEmpenho(),                                    // 12-18
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 19-24
  };
}

const QString kEmpenhosDoModuloContas =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

// What "Empenhos.txt" derives from the current commitment, once per record, for its
// validations and its fields. The court's element and sub-element tables are read before the
// first record and kept for the whole file.
class EmpenhoCorrente {
 public:
  // The tables are loaded on the first record and kept in the optional, so a file with no records
  // never reads them and later records reuse them.
  void prepara(const Registro& r) {
    if (!m_tabelas)
      m_tabelas = TabelasDespesaTCE::Carrega(PastaSistema(QStringLiteral("TD")));
    const QString elemento = r.texto(QStringLiteral("ELEMENTO"));
    // The order of the steps matters. The checked subelemento feeds TipoObjeto and
    // ObraObrigatoria, and modalidade feeds NumeroLicitacao, so each value is set before anything
    // that uses it.
    subelementoLido = SubelementoDoEmpenho(r.texto(QStringLiteral("DESDOBRO_TCE")),
                                           r.texto(QStringLiteral("DESDOBRO")));
    const SubelementoConferido sub = ConfereSubelemento(elemento, subelementoLido, *m_tabelas);
    subelemento = sub.subelemento;
    subelementoInvalido = sub.invalido;
    // When the tables hold no elements, the element check is skipped instead of flagging every
    // commitment.
    elementoInvalido = m_tabelas->temElementos() && !m_tabelas->elementoExiste(elemento);
    especie = EspecieEmpenho(r.texto(QStringLiteral("TPEM")));
    tipoObjeto = TipoObjeto(elemento, subelemento);
    descricao = DescricaoDoEmpenho(r.texto(QStringLiteral("PRODU")));
    modalidade = ModalidadeLicitacao(r.texto(QStringLiteral("CARONA")), r.texto(QStringLiteral("MODLIC")));
    numeroLicitacao = NumeroLicitacao(modalidade, r.texto(QStringLiteral("NUMLIC")),
                                      r.texto(QStringLiteral("LICITACAO")),
                                      r.texto(QStringLiteral("DT_INSERIR")));
    const bool obrigatoria = ObraObrigatoria(elemento, subelemento);
    // OBRA is trimmed before the blank test, so a value of spaces alone still counts as missing.
    faltaObra = obrigatoria && r.texto(QStringLiteral("OBRA")).trimmed().isEmpty();
    numeroObra = NumeroObra(obrigatoria, r.texto(QStringLiteral("OBRA")));
  }

  // These fields are public so that the layout's lambdas can read what prepara stored for the
  // current record.
  QString subelementoLido, subelemento, especie, tipoObjeto, modalidade, numeroLicitacao,
      numeroObra;
  DescricaoEmpenho descricao;
  bool subelementoInvalido = false, elementoInvalido = false, faltaObra = false;

 private:
  std::optional<TabelasDespesaTCE> m_tabelas;
};

}  // namespace

void Empenhos(ContextoGeracao& run) {
  auto atual = std::make_shared<EmpenhoCorrente>();
  // derivado turns a pointer to one QString member into a field rule. The rule captures the shared
  // state and returns that member's current value, ignoring the record it is passed. Example:
  // derivado(&EmpenhoCorrente::especie) yields whatever prepara last stored as the species.
  auto derivado = [atual](QString EmpenhoCorrente::*valor) {
    return [atual, valor](const Registro&) { return (*atual).*valor; };
  };

  Layout l;
  l.arquivo = QStringLiteral("Empenhos.txt");
  l.titulo = QStringLiteral("12. EMPENHOS ");
  l.numeroErro = 15;
  l.tag = QStringLiteral("EMPENHOS");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT   T.CODLO AS UNIDADE,   B.EMPRESA,   B.FUNCAO,   B.SUBFUNCAO,   "
               "B.PROGRAMA,   B.PROJATIV,   A.CATEGORIA,   A.GRUPO,   A.MODALIDADE,   "
               "A.ELEMENTO,   A.DESDOBRO,   Y.COD_TCE AS \"DESDOBRO_TCE\",   L.MODLIC,   "
               "L.CARONA,   A.PROCLIC AS NUMLIC,   L.LICITACAO,   A.NEMPG,   A.FICHA,   "
               "EXTRACT(YEAR FROM A.DT_INSERIR) AS DT_INSERIR,   A.TPEM,   A.DATAE,   A.VADEM,   "
               "C.INSMF,   A.PRODU,   C.CODIF,   O.NUMEROTCE AS \"OBRA\",   V.VINCODIGO_TCE,   "
               "(SELECT FIRST 1 G.CODIGO FROM ZARID_ORDENADOR G WHERE (A.DATAE BETWEEN "
               "G.DTPRESTACAO  AND G.DTPRESTACAO_FIM) AND (G.UNIDADE = B.EMPRESA)) AS ORDENADOR ") +
           kJuncoesDoEmpenho +
           QStringLiteral("LEFT JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA   LEFT JOIN TABUNIDADE "
                          "T ON T.CODLO      = B.CODLO   LEFT JOIN CADLICITACAO L ON L.NLICITACAO "
                          "= A.NUMLIC") +
           EmpenhosDoMes(e);
  };
  // Every validation and field below that reads atual depends on this call having run for the same
  // record first.
  l.preparaRegistro = [atual](const Registro& r) { atual->prepara(r); };

  const ValorRegistro empenho = Coluna(QStringLiteral("NEMPG"));
  // Each entry gives the condition that flags a record, where to correct it, a fixed message, the
  // value identifying the record and, optionally, a function building the message from the record.
  l.validacoes = {
      {Vazio(QStringLiteral("INSMF")),
       QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"),
       QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"), Coluna(QStringLiteral("CODIF"))},
      {[atual](const Registro&) { return atual->subelementoInvalido; }, kEmpenhosDoModuloContas,
       QString(), empenho,
       [atual](const Registro& r) {
         // The message shows subelementoLido, the sub-element as read, and not the value written
         // to the file. Example: element "39" read with "99" gives "SUBELEMENTO INFORMADO NO
         // EMPENHO - [39 (99) ] NÃO É VÁLIDO".
         return QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") +
                r.texto(QStringLiteral("ELEMENTO")) + QStringLiteral(" (") + atual->subelementoLido +
                QStringLiteral(") ] ") + QStringLiteral("NÃO É VÁLIDO");
       }},
      {[atual](const Registro&) { return atual->elementoInvalido; }, kEmpenhosDoModuloContas,
       QString(), empenho,
       [](const Registro& r) {
         return QStringLiteral("ELEMENTO INFORMADO NO EMPENHO - [") +
                r.texto(QStringLiteral("ELEMENTO")) + QStringLiteral("] ") +
                QStringLiteral("NÃO É VÁLIDO");
       }},
      {Vazio(QStringLiteral("ORDENADOR")),
       QStringLiteral("INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
                      "(POR UNIDADE ORÇAMENTÁRIA)"),
       QString(), empenho,
       [](const Registro& r) {
         return QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: ") +
                r.texto(QStringLiteral("EMPRESA"));
       }},
      {Vazio(QStringLiteral("DESDOBRO_TCE")),
       QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE "
                      "SUBELEMENTOS"),
       QStringLiteral("SUB ELEMENTO DO TCE NÃO INFORMADO"),
       [](const Registro& r) {
         return r.texto(QStringLiteral("CATEGORIA")) + u'.' + r.texto(QStringLiteral("GRUPO")) +
                u'.' + r.texto(QStringLiteral("MODALIDADE")) + u'.' +
                r.texto(QStringLiteral("ELEMENTO"));
       }},
      {[atual](const Registro&) { return atual->faltaObra; }, kEmpenhosDoModuloContas,
       QStringLiteral("PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO "
                      "ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA"),
       empenho},
  };
  l.campos = QVector<Campo>{
                 UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
                 Ano(QStringLiteral("DATAE")),                       // 7-10
             } +
             ClassificacaoFuncional();  // 11-34
  l.campos += {
      Codigo(1, QStringLiteral("CATEGORIA")),             // 35
      Codigo(1, QStringLiteral("GRUPO")),                 // 36
      Codigo(2, QStringLiteral("MODALIDADE")),            // 37-38
      Codigo(2, QStringLiteral("ELEMENTO")),              // 39-40
      Bruto(2, derivado(&EmpenhoCorrente::subelemento)),  // 41-42
      Bruto(2, derivado(&EmpenhoCorrente::modalidade)),   // 43-44
      Bruto(9, derivado(&EmpenhoCorrente::numeroLicitacao)),  // 45-53
      NumeroEmpenho(),                                    // 54-60
      Bruto(1, derivado(&EmpenhoCorrente::especie)),      // 61
      Data(QStringLiteral("DATAE")),                      // 62-69
      Valor(16, QStringLiteral("VADEM")),                 // 70-85
      Texto(255, [atual](const Registro&) { return atual->descricao.parte1; }),  // 86-340
      Texto(255, [atual](const Registro&) { return atual->descricao.parte2; }),  // 341-595
      Codigo(14,
             [](const Registro& r) {
               // The creditor's tax number is used, or its code CODIF when INSMF is blank, and
               // LimpaTexto cleans it before it is coded to 14 characters.
               const QString insmf = r.texto(QStringLiteral("INSMF"));
               return LimpaTexto(insmf.trimmed().isEmpty() ? r.texto(QStringLiteral("CODIF"))
                                                           : insmf);
             }),                                          // 596-609
      Bruto(1, derivado(&EmpenhoCorrente::tipoObjeto)),   // 610
      Bruto(8, derivado(&EmpenhoCorrente::numeroObra)),   // 611-618
      Bruto(4, QStringLiteral("VINCODIGO_TCE")),          // 619-622
      Codigo(11, QStringLiteral("ORDENADOR")),            // 623-633
      Zeros(),                                            // 634-639
  };
  // Everything is wired through the shared state before generation, because GeraLayout drives
  // prepara, the validations and the fields record by record.
  GeraLayout(run, l);
}

void Estorno(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Estorno.txt");
  l.titulo = QStringLiteral("13. ESTORNO ");
  l.sql = [](ContextoGeracao& e) {
    // Valid-only: annulments of creditors without a tax number are not sent.
    const QString validos = e.selecao.validar
                                ? QStringLiteral(" AND ((NOT C.INSMF IS NULL) AND (C.INSMF <> ''))")
                                : QString();
    // NUMEST is the number of the commitment being annulled, found through A.PKEMPA matching that
    // commitment's PKEMP, while A.NEMPG is the annulment's own number. DTLIQ feeds the liquidated
    // flag.
    return QStringLiteral(
               "SELECT    B.EMPRESA,    T.CODLO AS UNIDADE,   (SELECT D.NEMPG FROM DESPES D "
               "WHERE D.PKEMP = A.PKEMPA) AS NUMEST,    A.NEMPG, A.DATAE, A.VADEM, A.PRODU, "
               "A.DTLIQ   FROM DESPES A     INNER JOIN DESDIS B ON B.FICHA = A.FICHA     INNER "
               "JOIN DESFOR C ON C.CODIF = A.CODIF     LEFT  JOIN TABUNIDADE T ON T.CODLO = "
               "B.CODLO  WHERE  A.VADEM < 0 AND B.EXTRA = 'N' ") +
           FiltroEmpresa(e) + QStringLiteral(" AND (A.DATAE >= ") + e.estado.sDtIni +
           QStringLiteral(" AND A.DATAE <= ") + e.estado.sDtFim + QStringLiteral(")") + validos;
  };
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Exercicio(),                                        // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
  };
  l.campos += CamposDaAnulacao(QStringLiteral("DATAE"));  // 16-180
  GeraLayout(run, l);
}

// The date column is a parameter so the same fields can be written from another date column. The
// motive's rule is attached after the list is built.
QVector<Campo> CamposDaAnulacao(const QString& data, RegraCampo regraDoMotivo) {
  QVector<Campo> campos = {
      Codigo(7, QStringLiteral("NUMEST")),         // 16-22
      NumeroEmpenho(),                             // 23-29
      Data(data),                                  // 30-37
      ValorSemSinal(16, QStringLiteral("VADEM")),  // 38-53
      Bruto(120,
            [](const Registro& r) {
              return MotivoDoCancelamento(r.texto(QStringLiteral("PRODU")));
            }),  // 54-173
      Bruto(1,
            [](const Registro& r) {
              return EmpenhoLiquidado(r.valor(QStringLiteral("DTLIQ")).toDate());
            }),   // 174
      Zeros(),  // 175-180
  };
  // Index 4 is the 120-character motive field, so adding a field before it would move the rule
  // onto the wrong field.
  campos[4].regra = regraDoMotivo;  // the motive
  return campos;
}

void EmpenhoObra(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("RelacionamentoEmpenhoObra.txt");
  l.titulo = QStringLiteral("36. EMPENHOS OBRA ");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT   T.CODLO AS UNIDADE,   B.EMPRESA,   A.NEMPG,   O.NUMERO AS \"OBRA\",   "
               "T.CODAUDESP AS UNIDADE ") +
           kJuncoesDoEmpenho +
           QStringLiteral("INNER JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA   LEFT JOIN "
                          "TABUNIDADE T ON T.CODLO      = B.CODLO   LEFT JOIN CADLICITACAO L ON "
                          "L.NLICITACAO = A.NUMLIC") +
           EmpenhosDoMes(e);
  };
  // CADOBRA is joined with INNER JOIN here, unlike the commitment query's LEFT JOIN, so only the
  // month's commitments that have a registered work appear.
  l.campos = InicioDaRelacao() + QVector<Campo>{
                                     Codigo(8, QStringLiteral("OBRA")),  // 25-32
                                     Zeros(),                            // 33-38
                                 };
  GeraLayout(run, l);
}

void EmpenhoLicitacao(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("RelacionamentoEmpenhoLicitacao.txt");
  l.titulo = QStringLiteral("37. EMPENHO LICITAÇÃO ");
  l.sql = [](ContextoGeracao& e) {
    // CADLICITACAO is an INNER JOIN here, so only commitments tied to a bidding appear. CADLIC is
    // a LEFT JOIN, so a bidding without a kind still appears, with an empty TIPOLICI.
    return QStringLiteral(
               "SELECT   T.CODLO AS UNIDADE,   B.EMPRESA,   A.NEMPG,   L.NLICITACAO,   A.DATAE,   "
               "T.CODAUDESP AS UNIDADE,   W.TIPO AS TIPOLICI ") +
           kJuncoesDoEmpenho +
           QStringLiteral("LEFT JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA   LEFT JOIN "
                          "TABUNIDADE T ON T.CODLO      = B.CODLO   INNER JOIN CADLICITACAO L ON "
                          "L.NLICITACAO = A.NUMLIC   LEFT JOIN CADLIC W     ON W.NUMLIC = L.NUMLIC") +
           EmpenhosDoMes(e);
  };
  // The bidding's number and kind are padded with zeros, never cut.
  l.campos = InicioDaRelacao() + QVector<Campo>{
                                     CompletaZeros(9, QStringLiteral("NLICITACAO")),  // 25-33
                                     CompletaZeros(2, QStringLiteral("TIPOLICI")),    // 34-35
                                     Zeros(),                                         // 36-41
                                 };
  // Both relation files start with the same four fields from InicioDaRelacao, so their first 24
  // positions match.
  GeraLayout(run, l);
}
