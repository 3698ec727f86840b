#pragma once
// The payment and withholding files: the month's payments of commitments with their paying
// account, cheque and source, the payment reversals, the amounts withheld from the payments and
// the reversals of those.

class ExportacaoSagres;

void Pagamentos(ExportacaoSagres& run);        // "Pagamentos.txt"
void EstornoPagamento(ExportacaoSagres& run);  // "EstornoPagamento.txt"
void Retencao(ExportacaoSagres& run);          // "Retencao.txt"
void EstornoRetencao(ExportacaoSagres& run);   // "EstornoRetencao.txt"
