#pragma once
// Annex VIII: the text of every budget-credit act registered in the period (a decree, or an
// ordinance when the installation's default entity is not the municipal executive), with the
// appropriations it reinforces and annuls and the totals of its cover, composed when it prints.
//
// The acts of the period and their movements are read once per print (the same five statements
// whatever the number of acts: the acts, the movements that give the credit's total and kind, the
// appropriations reinforced, those annulled, the cover per kind); each act then gets its rows.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/Decimal.h"
#include "reports/Anexos.h"

namespace fb {
class Connection;
}

struct DecretoAnexo {
  int NUMDEC = 0;
  QDate DTLAN;
  QVariant LEI;  // null when the act names no law
  // The sum of the positive movements of the act's first query (those that reach a budget line,
  // an action and a category), and the kind of credit (" suplementar ", " especial " or
  // " extraordinário ") from the budget line of its first movement.
  Decimal total{0, 2};
  QString tipoCredito;
  QVector<LinhaAnexo> positivos;   // appropriations reinforced
  QVector<LinhaAnexo> negativos;   // appropriations annulled (kinds 1 and 3)
  QVector<LinhaAnexo> coberturas;  // IE and Total: the cover per kind (all kinds but 1)
};

struct AnexoDecretos {
  bool decreto = true;   // the default entity (CADCLI EMPRESA) is the executive (TIPO 1)
  QString cidade;        // CADCLI CID
  QString PREN, PRE;     // the signature lines
  QVector<DecretoAnexo> decretos;  // in number order
};

// The message when the period has no act.
inline const QString kNenhumDecreto = QStringLiteral("Nenhum Decreto encontrado no período selecionado!");

// The acts dated from DtIni to DtFim (no entity filter applies). Throws fb::Error.
AnexoDecretos LeDecretos(fb::Connection& conexao, const SelecaoAnexos& selecao);

// The kind of credit of a budget line: its initial appropriation, or its kind of credit ("OR"
// ordinary, "EX" extraordinary, anything else special). A movement without budget line (no
// `dotac`) opens a special credit.
QString TipoCredito(const QVariant& dotac, const QString& credito);

// The texts of an act, as they print (a carriage return ends a line).
QString TituloAto(const AnexoDecretos& a, const DecretoAnexo& d);   // "DECRETO Nº 3 , DE 05 DE MARÇO DE ..."
QString EmentaAto(const DecretoAnexo& d);                           // "Abre no orçamento vigente ..."
QString PreambuloAto(const AnexoDecretos& a);                       // "O(A) PREFEITO(A) MUNICIPAL DE ..."
QString Artigo1(const DecretoAnexo& d);                             // "Artigo 1o.- Fica aberto ..."
QString Artigo2();                                                  // "Artigo 2o.- O crédito aberto ..."
QString Artigo3(const AnexoDecretos& a);                            // "Artigo 3o.- Este decreto ..."
QString LocalEData(const AnexoDecretos& a, const DecretoAnexo& d);  // "CITY, 05 de março de 2017"
inline const QString kTituloAnulacao = QStringLiteral("Anulação:");
inline const QString kDadosEncerramento = QStringLiteral("DADOS DE ENCERRAMENTO");
