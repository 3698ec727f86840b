#pragma once
// The commitment files: the month's commitments, their annulments, and the relation of each
// commitment to its bidding process and to its public work.

#include <QVector>

#include "layouts/GeracaoLayout.h"

class ExportacaoSagres;

void Empenhos(ExportacaoSagres& run);          // "Empenhos.txt"
void Estorno(ExportacaoSagres& run);           // "Estorno.txt"
void EmpenhoObra(ExportacaoSagres& run);       // "RelacionamentoEmpenhoObra.txt"
void EmpenhoLicitacao(ExportacaoSagres& run);  // "RelacionamentoEmpenhoLicitacao.txt"

// Columns 16-180 of an annulment line, shared with the cancellations of carried-over commitments:
// the annulled commitment (NUMEST), the annulment's number, its date (column `data`), the amount
// without sign, the motive (MotivoDoCancelamento, 120), the liquidated flag of the annulled
// commitment (DTLIQ) and the trailer.
QVector<Campo> CamposDaAnulacao(const QString& data);
