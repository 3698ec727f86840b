/*
 * Builds and runs the entity search and opens the entity picker. ConsultaPesquisaEntidades turns
 * the chosen option and the typed text into a statement and its bound values; PesquisaEntidades
 * runs that statement into a dataset. AbreEmpresas fills the picker's dataset, and EmpresaAtual
 * reads its current row, keeping null CODAUDESP and TIPO apart from zero.
 */
#include "mapping/PesquisaEntidades.h"

#include "formato/FormataCampos.h"

const QString kCodigoNaoNumerico =
    QStringLiteral("Para pesquisar pelo Código digite somente números!");

namespace {

const QString kCampoNome = QStringLiteral("TABEMPRESA.NOME");

// An invalid or null value gives nullopt rather than 0. Any other value goes through
// QVariant::toInt, so a text that is not a number also gives 0.
std::optional<int> inteiro(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toInt();
}

}  // namespace

std::optional<ConsultaEntidades> ConsultaPesquisaEntidades(OpcaoPesquisa opcao,
                                                           const QString& texto) {
  ConsultaEntidades c;
  QString condicao;
  // A blank text leaves condicao empty, so the statement lists every entity.
  if (!texto.trimmed().isEmpty()) {
    switch (opcao) {
      case OpcaoPesquisa::Codigo: {
        bool numero = false;
        // The text is trimmed before the conversion, so " 12 " searches entity 12. "12a" fails the
        // conversion and gives nullopt, for which the caller shows kCodigoNaoNumerico.
        const int empresa = texto.trimmed().toInt(&numero);
        if (!numero) return std::nullopt;
        condicao = QStringLiteral(" WHERE TABEMPRESA.EMPRESA = ?");
        c.parametros << empresa;
        break;
      }
      case OpcaoPesquisa::ComecaCom:
        condicao = QStringLiteral(" WHERE ") + FiltroLike(kCampoNome, texto, &c.parametros) +
                   QStringLiteral(" ");
        break;
      // This case differs from ComecaCom only by the ";" put in front of the text before it
      // reaches FiltroLike. FiltroLike is given c.parametros for its values.
      case OpcaoPesquisa::Contem:
        condicao = QStringLiteral(" WHERE ") +
                   FiltroLike(kCampoNome, QStringLiteral(";") + texto, &c.parametros) +
                   QStringLiteral(" ");
        break;
    }
  }
  // The condition is appended after the trailing blank of "FROM TABEMPRESA ", and each condition
  // starts with its own blank.
  c.sql = QStringLiteral(
              "SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   TABEMPRESA.NOME FROM TABEMPRESA ") +
          condicao;
  return c;
}

void PesquisaEntidades(fb::Connection& conexao, ClientDataSet& Query1,
                       const ConsultaEntidades& consulta) {
  // Query1 is closed first so that each search replaces the previous result instead of reusing it.
  Query1.close();
  fb::Query q(conexao, consulta.sql);
  // The values are bound in the order the "?" placeholders appear in consulta.sql.
  q.bindAll(consulta.parametros);
  Query1.load(q);
  Query1.first();
}

void AbreEmpresas(fb::Connection& conexao, ClientDataSet& cdsLocEmpresa) {
  cdsLocEmpresa.close();
  fb::Query q(conexao,
              QStringLiteral("select EMPRESA, NOME, CODAUDESP, TIPO from TABEMPRESA order by NOME"));
  cdsLocEmpresa.load(q);
  cdsLocEmpresa.first();
}

std::optional<EmpresaEscolhida> EmpresaAtual(const ClientDataSet& cdsLocEmpresa) {
  // A negative currentRow means the dataset has no current row, for instance when it is empty.
  if (!cdsLocEmpresa.isActive() || cdsLocEmpresa.currentRow() < 0) return std::nullopt;
  EmpresaEscolhida e;
  // A null EMPRESA or NOME is not kept apart here: EMPRESA reads as 0 and NOME as an empty string.
  e.EMPRESA = cdsLocEmpresa.value(QStringLiteral("EMPRESA")).toInt();
  e.NOME = cdsLocEmpresa.value(QStringLiteral("NOME")).toString();
  e.CODAUDESP = inteiro(cdsLocEmpresa.value(QStringLiteral("CODAUDESP")));
  e.TIPO = inteiro(cdsLocEmpresa.value(QStringLiteral("TIPO")));
  return e;
}
