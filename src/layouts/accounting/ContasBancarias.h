#pragma once
// The entity's bank accounts and how its local codes relate to the court's: the bank-account
// register, the relation between bank accounts and sources of funds, and the relations of the
// extra-budgetary revenue and expense items to the court's codes.

#include <QDate>
#include <QString>

class ContextoGeracao;

void CadastroContas(ContextoGeracao& run);                        // "CadastroContaBancaria.txt"
void RelacionamentoCCorrenteFontePagadora(ContextoGeracao& run);  // "RelacionamentoCCorrenteFontePagadora.txt"
void RelacionamentoReceitaExtra(ContextoGeracao& run);            // "RelacionamentoReceitaExtra.txt"
void RelacionamentoDespesaExtra(ContextoGeracao& run);            // "RelacionamentoDespesaExtra.txt"

// ---- Rules of the bank-account register ---------------------------------------------------

// A bank number whose digits are zero ("000", "0") is invalid, except for a cash account (local
// account beginning with "3111"); a bank number without digits is never reported here.
bool BancoInvalido(const QString& BANCO, const QString& BALCO);
// An account number may carry one check letter; two letters or more (anywhere) make it invalid.
bool ContaInvalida(const QString& CONTA);

// State of an account in the register: "0" when it closes after the first day of the period,
// "1" otherwise (closed on or before that day, or never closed: a null date).
QString EstadoContaBancaria(const QDate& encerramento, const QDate& primeiroDia);

// The relation file's first line, the cash pseudo-account, aligned with the record layout: the
// managing unit, account "0000000000000", agency "000000", bank "000", source "0000", kind "1",
// "000000" (39 characters).
QString LinhaCaixaFontePagadora(const QString& unidadeGestora);

// Texts of the message that stops a relation file of extra-budgetary items when items have no
// court code: `tipo` is "Receita" or "Despesa".
QString MensagemSemRelacionamentoExtra(const QString& tipo);
