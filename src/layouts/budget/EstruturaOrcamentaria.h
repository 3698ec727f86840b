#pragma once
// The budget structure files: budget units, programmes and actions.

class ExportacaoSagres;

void UnidadeOrcamentaria(ExportacaoSagres& run);  // "UnidadeOrcamentaria.txt"
void Programas(ExportacaoSagres& run);            // "Programas.txt"
void Acao(ExportacaoSagres& run);                 // "Acao.txt"
