/*
 * Supplies the statements used to correct the DT_INSERIR date of programs, actions, budget units
 * and bank accounts. DefinicaoGrupo holds each group's captions, listing queries and search
 * prefix. ConsultaPesquisaAcerto adds a bound LIKE filter to a listing, and AbreConsultaAcerto
 * loads it into a ClientDataSet. RegistroExiste and AcertaDataInsercao check and update one code
 * through the statements of comandos, and month references from ReferenciasDoAno become dates
 * through InicioDaReferencia. Accounts are listed by entity in AbreContas and redated in the
 * dataset by AlteraDataDasContas, with DestinoContas naming their update target.
 */
#include "mapping/AcertoExportacao.h"

#include <stdexcept>

namespace {

// A typed value compared with a column: the parameter is as long as the typed text may be, not as
// the column (a code longer than the column simply matches nothing).
const QString kParametro = QStringLiteral("CAST(? AS VARCHAR(250))");

// The look-up and the update of each group, with the code as their one parameter.
struct ComandosGrupo {
  // tabela and chave are pasted into the UPDATE of AcertaDataInsercao; only the code is bound.
  QString consulta;
  QString tabela;
  QString chave;
};

// Any group other than Programa and Acao falls through to the unit statements; each set is built
// once and returned by reference.
const ComandosGrupo& comandos(GrupoAcerto grupo) {
  static const ComandosGrupo programa{
      QStringLiteral("SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = ") + kParametro,
      QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA")};
  static const ComandosGrupo acao{QStringLiteral("SELECT * FROM TABPROJATIV WHERE PROJATIV = ") + kParametro,
                                  QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV")};
  static const ComandosGrupo unidade{QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = ") + kParametro,
                                     QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO")};
  switch (grupo) {
    case GrupoAcerto::Programa: return programa;
    case GrupoAcerto::Acao: return acao;
    case GrupoAcerto::Unidade: break;
  }
  return unidade;
}

const QString kContas = QStringLiteral(
    "SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME FROM "
    "DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ");

// The search text as a LIKE pattern of itself: the pattern's own characters lose their meaning.
QString literal(const QString& texto) {
  QString r;
  for (const QChar c : texto) {
    // The backslash is escaped as well, since it is the ESCAPE character that
    // ConsultaPesquisaAcerto declares: "10%_X" becomes "10\%\_X".
    if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
    r += c;
  }
  return r;
}

}  // namespace

const DefinicaoGrupoAcerto& DefinicaoGrupo(GrupoAcerto grupo) {
  static const DefinicaoGrupoAcerto programa{
      QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "),
      QStringLiteral("Informe o Programa:"),
      QStringLiteral("PROGRAMA"),
      QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR   FROM "
                     "TABPROGRAMA A  LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
      QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM "
                     "TABPROGRAMA A  LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
      QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "),
      QStringLiteral("Digite um Programa Antes de Executar ..."),
      QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta")};
  static const DefinicaoGrupoAcerto acao{
      QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"),
      QStringLiteral("Informe a Ação:"),
      QStringLiteral("PROJATIV"),
      QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV"),
      QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV "),
      QStringLiteral(" where UPPER(PROJATIV) LIKE "),
      QStringLiteral("Digite uma Ação Antes de Executar ..."),
      QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta")};
  static const DefinicaoGrupoAcerto unidade{
      QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
      QStringLiteral("Informe a Unidade:"),
      QStringLiteral("CODLO"),
      QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM "
                     "TABUNIDADE LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO"),
      QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, "
                     "TABUNIDADE.DT_INSERIR FROM TABUNIDADE LEFT JOIN DESORC ON DESORC.CODLO = "
                     "TABUNIDADE.CODLO"),
      // The unit code named with its table: DESORC has a CODLO too.
      QStringLiteral(" where UPPER(") + QStringLiteral("TABUNIDADE.CODLO") + QStringLiteral(") LIKE "),
      QStringLiteral("Digite uma Unidade Antes de Executar ..."),
      QStringLiteral("Unidade Orçamentária Não Encontrada, Verifique a Existencia dessa Unidade")};
  // Same fall-through as comandos: any group other than Programa and Acao gets the unit texts.
  switch (grupo) {
    case GrupoAcerto::Programa: return programa;
    case GrupoAcerto::Acao: return acao;
    case GrupoAcerto::Unidade: break;
  }
  return unidade;
}

QStringList ReferenciasDoAno(const QString& ano) {
  QStringList r;
  // Twelve references, "01." to "12." followed by the trimmed year, in the form that
  // InicioDaReferencia reads back.
  for (int mes = 1; mes <= 12; ++mes)
    r << QStringLiteral("%1.").arg(mes, 2, 10, QLatin1Char('0')) + ano.trimmed();
  return r;
}

QDate InicioDaReferencia(const QString& referencia) {
  // A text not in MM.yyyy form gives an invalid QDate, which AcertaDataInsercao refuses with
  // invalid_argument.
  return QDate::fromString(QStringLiteral("01.") + referencia.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

bool RegistroExiste(fb::Connection& conexao, GrupoAcerto grupo, const QString& codigo) {
  fb::Query q(conexao, comandos(grupo).consulta);
  q.bind(0, codigo);
  q.open();
  const bool existe = q.next();
  q.close();
  return existe;
}

void AcertaDataInsercao(fb::Connection& conexao, GrupoAcerto grupo, const QString& codigo,
                        const QDate& data) {
  if (!data.isValid()) throw std::invalid_argument("no date for DT_INSERIR");
  const ComandosGrupo& c = comandos(grupo);
  // The date is the program's own text of a date value; the code is bound.
  const QString sql = QStringLiteral("UPDATE ") + c.tabela + QStringLiteral(" SET DT_INSERIR = '") +
                      data.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("' WHERE ") +
                      c.chave + QStringLiteral(" = ") + kParametro;
  // Commits only a transaction it opened itself; inside a caller's transaction the change waits
  // for the caller. On any failure an open transaction is rolled back, the caller's included, and
  // the exception is rethrown.
  const bool minha = !conexao.inTransaction();
  if (minha) conexao.startTransaction();
  try {
    conexao.execute(sql, {codigo});
    if (minha) conexao.commit();
  } catch (...) {
    if (conexao.inTransaction()) conexao.rollback();
    throw;
  }
}

ConsultaAcerto ConsultaPesquisaAcerto(const QString& filtro, const QString& campo,
                                      const QString& texto) {
  // An empty text leaves the listing unfiltered. Otherwise the text is upper-cased, escaped and
  // wrapped in %, so "a_1" binds "%A\_1%" and matches any key containing "A_1" after UPPER.
  if (texto.isEmpty()) return {filtro, {}};
  return {filtro + campo + kParametro + QStringLiteral(" ESCAPE '\\'"),
          {QStringLiteral("%") + literal(texto.toUpper()) + QStringLiteral("%")}};
}

void AbreConsultaAcerto(fb::Connection& conexao, ClientDataSet& cds, const ConsultaAcerto& consulta) {
  fb::Query q(conexao, consulta.sql);
  q.bindAll(consulta.parametros);
  cds.load(q);
  cds.first();
}

QStringList LinhasEntidadesContas(fb::Connection& conexao) {
  // The first line stands for all entities and reads as 0 in EntidadeDaLinha; the others pad the
  // code to two digits, as "07 - " plus the name.
  QStringList linhas{QStringLiteral("00 - CONSOLIDADO")};
  fb::Query q(conexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
  q.open();
  while (q.next())
    linhas << QStringLiteral("%1 - ").arg(q.value(0).toInt(), 2, 10, QLatin1Char('0')) +
                  q.value(1).toString();
  return linhas;
}

std::optional<int> EntidadeDaLinha(const QString& linha) {
  bool numero = false;
  // Only the first two characters count: "07 - X" gives 7, and a line not starting with a number
  // gives no value.
  const int empresa = linha.left(2).trimmed().toInt(&numero);
  if (!numero) return std::nullopt;
  return empresa;
}

void AbreContas(fb::Connection& conexao, ClientDataSet& cdsConta, int empresa) {
  // Entity 0 lists every account; any other number is bound as a parameter.
  if (empresa == 0) {
    fb::Query q(conexao, kContas + QStringLiteral("order by C.CONTA"));
    cdsConta.load(q);
  } else {
    fb::Query q(conexao, kContas + QStringLiteral(" WHERE C.EMPRESA= ? ") + QStringLiteral(" order by C.CONTA"));
    q.bind(0, empresa);
    cdsConta.load(q);
  }
  // Rows can be edited in the dataset but not inserted or deleted.
  cdsConta.setCanInsert(false);
  cdsConta.setCanDelete(false);
  cdsConta.first();
}

const UpdateTarget& DestinoContas() {
  // DESCON rows are located by CONTA, and only DT_INSERIR is written.
  static const UpdateTarget destino{QStringLiteral("DESCON"),
                                    {QStringLiteral("CONTA")},
                                    {QStringLiteral("DT_INSERIR")},
                                    UpdateMode::WhereKeyOnly};
  return destino;
}

void AlteraDataDasContas(ClientDataSet& cdsConta, const QDate& data) {
  // A closed dataset is left alone. Otherwise every row gets the same date, posted row by row, and
  // the cursor ends on the first row.
  if (!cdsConta.isActive()) return;
  for (int linha = 0; linha < cdsConta.recordCount(); ++linha) {
    cdsConta.moveTo(linha);
    cdsConta.edit();
    cdsConta.setValue(QStringLiteral("DT_INSERIR"), data);
    cdsConta.post();
  }
  cdsConta.first();
}
