#pragma once
// The liquidation files: the month's liquidations, those of commitments carried over from
// earlier years, the reversals of those, and the reversals of liquidations.

class ExportacaoSagres;

void Liquidacao(ExportacaoSagres& run);               // "Liquidacao.txt"
void EstornoLiquidacao(ExportacaoSagres& run);        // "EstornoLiquidacao.txt"
void LiquidacaoRestos(ExportacaoSagres& run);         // "LiquidacaoRestos.txt"
void EstornoLiquidacaoRestos(ExportacaoSagres& run);  // "EstornoLiquidacaoRestos.txt"
