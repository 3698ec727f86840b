#pragma once
// The liquidation files: the month's liquidations, those of commitments carried over from
// earlier years, the reversals of those, and the reversals of liquidations.

class ContextoGeracao;

void Liquidacao(ContextoGeracao& run);               // "Liquidacao.txt"
void EstornoLiquidacao(ContextoGeracao& run);        // "EstornoLiquidacao.txt"
void LiquidacaoRestos(ContextoGeracao& run);         // "LiquidacaoRestos.txt"
void EstornoLiquidacaoRestos(ContextoGeracao& run);  // "EstornoLiquidacaoRestos.txt"
