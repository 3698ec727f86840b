#pragma once
// The register files the expense files refer to: the suppliers, the expense officers and the
// payroll groupings.

#include <QString>

class ContextoGeracao;

void Fornecedores(ContextoGeracao& run);  // "Fornecedores.txt"
void Ordenador(ContextoGeracao& run);     // "Ordenador.txt"
void CodigoAgrupamentoFolhaPagamento(
    ContextoGeracao& run);  // "CodigoAgrupamentoFolhaPagamento.txt"

// The supplier kind from the tax number as stored (INSMF): "1" for 14 characters (a CPF with its
// punctuation, or a CNPJ without), "2" for 18 (a CNPJ with its punctuation), empty otherwise.
QString TipoFornecedor(const QString& INSMF);
