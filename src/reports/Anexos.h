#pragma once
// The court's annexes I to VII: what the annex window chose (month, period, entity), the header
// lines every annex prints, and the rows of each annex read from the accounting database in one
// statement. The report layouts (reports/ui/RelatoriosAnexos.h) print these rows; annex VIII, the
// decrees, is in reports/AnexoDecretos.h.
//
// Month names and dates are Portuguese whatever the machine's regional settings.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/Decimal.h"

namespace fb {
class Connection;
}

enum class Anexo { I, II, III, IV, V, VI, VII, VIII };
inline constexpr int kTotalAnexos = 8;

// The line of the annex list: "ANEXO I" and its description.
struct DescricaoAnexo {
  Anexo anexo;
  QString ANEXOS;          // "ANEXO I"
  QString DEMONSTRATIVOS;  // "Relação de Empenhos Emitidos no Exercício"
};
const QVector<DescricaoAnexo>& ListaAnexos();
// "I" .. "VIII" to the annex; false when the text names none.
bool AnexoDoNumeral(const QString& numeral, Anexo* anexo);

// ---- Portuguese months and dates -------------------------------------------------------------

// "Janeiro" .. "Dezembro" (1 to 12).
QString NomeMes(int mes);
// The twelve lines of the month list: "01 - Janeiro" .. "12 - Dezembro".
QStringList LinhasMeses();
// The letters a to z in upper case; every other character as it is ("Março" → "MARçO").
QString MaiusculasAZ(const QString& texto);
// "05 de março de 2017": the day with two digits, the month's name in lower case, the year.
QString DataPorExtenso(const QDate& data);

// ---- The selection ---------------------------------------------------------------------------

// The state of the annex window that the annexes read.
struct SelecaoAnexos {
  QString exercicio;  // CADCLI MEXER
  int mes = 0;        // the chosen month (1 to 12), 0 while none was chosen
  int empresa = 0;    // the chosen entity, 0 for all ("00 - CONSOLIDADO")
  QString nomeEmpresa;
  QDate DtIni, DtFim;
  QString sDtIni, sDtFim;  // the same dates as quoted 'dd.mm.yyyy', as the window keeps them
  // The link boxes (account-link group and code), digits only; empty: every link.
  QString VGRUPO, VCODIGO;

  // A month chosen in the list: the month of the exercise, January from the 2nd.
  void EscolheMes(int mes);
  // A complete period typed in the date edits: it replaces the dates of the month.
  void DefinePeriodo(const QDate& inicio, const QDate& fim);
  // An entity chosen in the list (0: consolidated).
  void EscolheEntidade(int empresa, const QString& nome);

  // "00" for all entities, else the entity's number with at least two digits.
  QString CodEmp() const;
  // The month annexes I, II, III and V filter by: the chosen month or, when a period was given
  // before any month was chosen, the month of the period's end.
  int MesDasConsultas() const;
  int ano() const { return exercicio.toInt(); }
};

// The entity list of the window: "00 - CONSOLIDADO", then "01 - NAME" for every entity.
struct EntidadeAnexo {
  int empresa = 0;
  QString nome;
  QString linha() const;
};
// Every entity of TABEMPRESA in number order ("select * from tabempresa order by empresa").
QVector<EntidadeAnexo> EntidadesAnexos(fb::Connection& conexao);

// ---- Header lines ----------------------------------------------------------------------------

struct CabecalhoAnexo {
  QString municipio;   // CADCLI CLNT1
  QString prestacao;   // "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE " + MEXER
  QString titulo;      // the annex's title
  QString referencia;  // "REFERÊNCIA : MARçO DE 2017" (annex I) or "EXERCÍCIO : 2017"
  QString entidade;    // "ENTIDADE: CONSOLIDADO" or "ENTIDADE: " + the entity's name
};
QString TituloAnexo(Anexo anexo);
QString LinhaEntidade(const SelecaoAnexos& selecao);
QString LinhaReferencia(Anexo anexo, const SelecaoAnexos& selecao);
CabecalhoAnexo Cabecalho(Anexo anexo, const SelecaoAnexos& selecao, const QString& municipio);

// ---- Rows ------------------------------------------------------------------------------------

// A row of an annex: the columns of its query by name (amounts as Decimal, dates as QDate).
using LinhaAnexo = QHash<QString, QVariant>;

// The statement of annexes I to VII and its parameters, as sent to the database.
struct ConsultaAnexo {
  QString sql;
  QVariantMap parametros;  // by name (":EMPRESA" is EMPRESA)
};
ConsultaAnexo ConsultaDoAnexo(Anexo anexo, const SelecaoAnexos& selecao);

// Runs the annex's statement and returns its rows in the order the annex prints them. Annex V
// gets its columns VAL_PROJETO, VAL_ATIVIDADE and VAL_OPESPECIAL. Throws fb::Error.
QVector<LinhaAnexo> LinhasDoAnexo(fb::Connection& conexao, Anexo anexo, const SelecaoAnexos& selecao);

// An amount of a row as an exact decimal; NULL or not a number: 0,00.
Decimal ValorDecimal(const QVariant& valor);

// Every row of a statement as name → value (the helper the annexes share).
QVector<LinhaAnexo> LeLinhas(fb::Connection& conexao, const QString& sql, const QVariantMap& parametros);
