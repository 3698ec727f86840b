#pragma once
// The commitment files: the month's commitments, their annulments, and the relation of each
// commitment to its bidding process and to its public work.

#include <QVector>

#include "layouts/GeracaoLayout.h"

class ContextoGeracao;

void Empenhos(ContextoGeracao& run);          // "Empenhos.txt"
void Estorno(ContextoGeracao& run);           // "Estorno.txt"
void EmpenhoObra(ContextoGeracao& run);       // "RelacionamentoEmpenhoObra.txt"
void EmpenhoLicitacao(ContextoGeracao& run);  // "RelacionamentoEmpenhoLicitacao.txt"

// Columns 16-180 of an annulment line, shared with the cancellations of carried-over commitments:
// the annulled commitment (NUMEST), the annulment's number, its date (column `data`), the amount
// without sign, the motive (MotivoDoCancelamento, 120, raw or cleaned again as a text field by
// `regraDoMotivo`), the liquidated flag of the annulled commitment (DTLIQ) and the trailer.
QVector<Campo> CamposDaAnulacao(const QString& data, RegraCampo regraDoMotivo = RegraCampo::Bruto);
