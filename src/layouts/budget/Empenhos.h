#pragma once
// The commitment files: the month's commitments, their annulments, and the relation of each
// commitment to its bidding process and to its public work.

class ExportacaoSagres;

void Empenhos(ExportacaoSagres& run);          // "Empenhos.txt"
void Estorno(ExportacaoSagres& run);           // "Estorno.txt"
void EmpenhoObra(ExportacaoSagres& run);       // "RelacionamentoEmpenhoObra.txt"
void EmpenhoLicitacao(ExportacaoSagres& run);  // "RelacionamentoEmpenhoLicitacao.txt"
