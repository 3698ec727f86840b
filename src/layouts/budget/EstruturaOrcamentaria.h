#pragma once
// The budget structure files: budget units, programmes and actions.

class ContextoGeracao;

void UnidadeOrcamentaria(ContextoGeracao& run);  // "UnidadeOrcamentaria.txt"
void Programas(ContextoGeracao& run);            // "Programas.txt"
void Acao(ContextoGeracao& run);                 // "Acao.txt"
