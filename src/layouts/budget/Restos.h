#pragma once
// The files of the commitments carried over from earlier years (restos a pagar): the month's
// cancellations, payments, payment reversals, withholdings and withholding reversals. A
// carried-over commitment is one booked on an appropriation line whose account begins with 3211;
// it keeps its budget unit of origin in DESPES.CODLO_ANT.

class ExportacaoSagres;

void CancelamentoRestos(ExportacaoSagres& run);      // "CancelamentoRestos.txt"
void PagamentosRestos(ExportacaoSagres& run);        // "PagamentosRestos.txt"
void EstornoPagamentoRestos(ExportacaoSagres& run);  // "EstornoPagamentoRestos.txt"
void RetencaoRestos(ExportacaoSagres& run);          // "RetencaoRestos.txt"
void EstornoRetencaoRestos(ExportacaoSagres& run);   // "EstornoRetencaoRestos.txt"
