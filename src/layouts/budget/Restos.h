#pragma once
// The files of the commitments carried over from earlier years (restos a pagar): the month's
// cancellations, payments, payment reversals, withholdings and withholding reversals. A
// carried-over commitment is one booked on an appropriation line whose account begins with 3211;
// it keeps its budget unit of origin in DESPES.CODLO_ANT.

class ContextoGeracao;

void CancelamentoRestos(ContextoGeracao& run);      // "CancelamentoRestos.txt"
void PagamentosRestos(ContextoGeracao& run);        // "PagamentosRestos.txt"
void EstornoPagamentoRestos(ContextoGeracao& run);  // "EstornoPagamentoRestos.txt"
void RetencaoRestos(ContextoGeracao& run);          // "RetencaoRestos.txt"
void EstornoRetencaoRestos(ContextoGeracao& run);   // "EstornoRetencaoRestos.txt"
