#include "layouts/budget/Cadastros.h"

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"

QString TipoFornecedor(const QString& INSMF) {
  if (INSMF.size() == 14) return QStringLiteral("1");
  if (INSMF.size() == 18) return QStringLiteral("2");
  return {};
}

// ---- "Fornecedores.txt" ---------------------------------------------------------------------

namespace {

bool TemDigito(const QString& texto) { return !SoNumeros(texto).isEmpty(); }

}  // namespace

void Fornecedores(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Fornecedores.txt");
  l.titulo = QStringLiteral("33. FORNECEDORES");
  l.numeroErro = 42;
  l.tag = QStringLiteral("FORNECEDORES");
  // Every creditor with a commitment up to the end of the period (the whole year so far), and the
  // participants of the biddings homologated in the period; each part with its entity condition.
  l.sql = [](ContextoGeracao& e) {
    const QString empenhos = FiltroEmpresaA(e, QStringLiteral(" AND (D.EMPRESA IN("));
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (P.EMPRESA IN("));
    return QStringLiteral(
               "SELECT DISTINCT D.EMPRESA, A.INSMF, A.NOME, A.CODIF   FROM DESFOR A  INNER JOIN "
               "DESPES E ON E.CODIF = A.CODIF  INNER JOIN DESDIS D ON D.FICHA = E.FICHA  WHERE     "
               "E.DATAE <= ") +
           e.estado.sDtFim + QStringLiteral(" ") + empenhos + QStringLiteral(" UNION ") +
           QStringLiteral("SELECT DISTINCT P.EMPRESA, A.INSMF, A.NOME, A.CODIF") +
           QStringLiteral("        FROM DESFOR A") +
           QStringLiteral("        INNER JOIN TCEPI_PARTICIPANTES P ON P.DOCUMENTO = A.INSMF") +
           QStringLiteral(
               "        INNER JOIN TCEPI_LICIT L ON P.EMPRESA = L.EMPRESA AND P.NUMERO = L.NUMERO "
               "AND P.MODALIDADE = L.MODALIDADE") +
           QStringLiteral("        WHERE") + QStringLiteral("           (L.DATAHOMO >= ") +
           e.estado.sDtIni + QStringLiteral(" AND L.DATAHOMO <= ") + e.estado.sDtFim +
           QStringLiteral(") ") + e.estado.FILTRO_EMPRESA + QStringLiteral(" GROUP BY 1,2,3,4");
  };
  // The three checks of the tax number and name exclude each other; the kind is checked on its
  // own. The error list keeps one entry per supplier: one failing two checks is listed under the
  // first.
  const QString solucao =
      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
  const ValorRegistro codif = Coluna(QStringLiteral("CODIF"));
  const auto insmf = [](const Registro& r) { return r.texto(QStringLiteral("INSMF")); };
  const auto semNome = Vazio(QStringLiteral("NOME"));
  l.validacoes = {
      {[insmf](const Registro& r) { return !TemDigito(insmf(r)); }, solucao,
       QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), codif},
      {[insmf, semNome](const Registro& r) { return TemDigito(insmf(r)) && semNome(r); }, solucao,
       QStringLiteral("NOME DO FORNECEDOR INVALIDO"), codif},
      {[insmf, semNome](const Registro& r) {
         return TemDigito(insmf(r)) && !semNome(r) && insmf(r).size() < 14;
       },
       solucao, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), codif},
      {[insmf](const Registro& r) { return TipoFornecedor(insmf(r)).isEmpty(); }, solucao,
       QStringLiteral("TIPO DO FORNECEDOR INVALIDO"), codif},
  };
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Codigo(14,
             [insmf](const Registro& r) {
               const QString documento = insmf(r);
               return LimpaTexto(documento).isEmpty() ? LimpaTexto(r.texto(QStringLiteral("CODIF")))
                                                      : documento;
             }),                                                                  // 7-20
      Texto(80, QStringLiteral("NOME")),                                          // 21-100
      Bruto(1, [insmf](const Registro& r) { return TipoFornecedor(insmf(r)); }),  // 101
      Zeros(),                                                                    // 102-107
  };
  GeraLayout(run, l);
}

// ---- "Ordenador.txt" ------------------------------------------------------------------------

// The officers whose accountability period starts on or after the first day of the period and
// ends on or after its last day.
void Ordenador(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Ordenador.txt");
  l.titulo = QStringLiteral("34. ORDENADORES ");
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (TABEMPRESA.EMPRESA IN("));
    return QStringLiteral(
               "SELECT DISTINCT   TABEMPRESA.CODAUDESP, O.CODIGO, O.NOME FROM ZARID_ORDENADOR O "
               "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = O.UNIDADE WHERE   (O.DTPRESTACAO "
               ">= ") +
           e.estado.sDtIni + QStringLiteral(" AND O.DTPRESTACAO_FIM >= ") + e.estado.sDtFim +
           QStringLiteral(") ") + e.estado.FILTRO_EMPRESA;
  };
  l.campos = {
      Codigo(6, QStringLiteral("CODAUDESP")),  // 1-6
      Codigo(11, QStringLiteral("CODIGO")),    // 7-17
      Texto(50, QStringLiteral("NOME")),       // 18-67
      Zeros(),                                 // 68-73
  };
  GeraLayout(run, l);
}

// ---- "CodigoAgrupamentoFolhaPagamento.txt" --------------------------------------------------

// The groupings registered in the period and used by a liquidation, once per entity that used
// them, whatever the entity chosen. The description goes as it is stored (accents included).
void CodigoAgrupamentoFolhaPagamento(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt");
  l.titulo = QStringLiteral("35. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO ");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               " SELECT    DISTINCT    E.CODAUDESP, F.CODIGO, F.DESCRICAO from ZARID_TIPOFOLHA F  "
               "inner join VIEWLIQ A on a.TCMCE_TIPOFOLHA = f.CODIGO  INNER JOIN DESPES P ON "
               "P.PKEMP = A.PKEMP  INNER JOIN DESDIS B ON B.FICHA = P.FICHA  INNER JOIN TABEMPRESA "
               "E ON E.EMPRESA = B.EMPRESA where (F.DATACAD >= ") +
           e.estado.sDtIni + QStringLiteral(" and F.DATACAD <= ") + e.estado.sDtFim +
           QStringLiteral(")");
  };
  l.campos = {
      Codigo(6, QStringLiteral("CODAUDESP")),  // 1-6
      Codigo(10, QStringLiteral("CODIGO")),    // 7-16
      Bruto(80, QStringLiteral("DESCRICAO")),  // 17-96
      Zeros(),                                 // 97-102
  };
  GeraLayout(run, l);
}
