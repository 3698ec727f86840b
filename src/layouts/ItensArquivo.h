#pragma once
// The fixed list of the 41 SAGRES files, in the order the run calls their generators: each file's
// name in the code, its caption in the export window, its generator and the pre-selections that
// mark it.
//
// A file is named by `Arquivo` everywhere in the code. Its number (1 to 41) is what people see:
// the caption ("12. Empenhos") and the file list of `tcepb-export --arquivos`.

#include <QString>
#include <QVector>
#include <functional>

class ContextoGeracao;

enum class Arquivo {
  UnidadeOrcamentaria,
  Programas,
  Acao,
  Dotacao,
  CadastroContas,
  RelacionamentoCCorrenteFontePagadora,
  RelacionamentoReceitaExtra,
  RelacionamentoDespesaExtra,
  ReceitaPrevista,
  AtualizacaoOrcamentaria,
  Decretos,
  Empenhos,
  Estorno,
  Liquidacao,
  EstornoLiquidacao,
  Pagamentos,
  EstornoPagamento,
  Retencao,
  ReceitaOrcamentaria,
  ReceitaExtra,
  DespesaExtra,
  TransfRecebida,
  TransfConcedida,
  CancelamentoRestos,
  PagamentosRestos,
  EstornoPagamentoRestos,
  RetencaoRestos,
  ConciliacaoBancaria,
  SaldoInicial,
  SaldoMensal,
  DiarioFinanceiro,
  LancamentoContabil,
  Fornecedores,
  Ordenador,
  CodigoAgrupamentoFolhaPagamento,
  EmpenhoObra,
  EmpenhoLicitacao,
  EstornoRetencao,
  EstornoRetencaoRestos,
  LiquidacaoRestos,
  EstornoLiquidacaoRestos,
};

constexpr int kTotalArquivos = 41;

// The file's position in the list (0 to 40): the index of its check box and of its mark.
constexpr int Indice(Arquivo arquivo) { return int(arquivo); }
// The file's number as people see it (1 to 41).
constexpr int Numero(Arquivo arquivo) { return int(arquivo) + 1; }
// The file of a position in the list (0 to 40).
constexpr Arquivo ArquivoDoIndice(int indice) { return Arquivo(indice); }
// The file of a number people gave (1 to 41).
constexpr Arquivo ArquivoDoNumero(int numero) { return Arquivo(numero - 1); }

// A generator writes one file; it reads the run context and reports through it.
using Gerador = std::function<void(ContextoGeracao&)>;

// The situations whose pre-selection marks a file.
enum PreSelecao : unsigned {
  EmNenhuma = 0,
  NaMensal = 1,     // a month is chosen
  NoOrcamento = 2,  // "01 - Orçamento" is chosen
  NaDiaria = 4,     // a daily send
  // "Marcar Todos" marks every file in January; outside January it leaves out the files that go
  // with January only.
  SoEmJaneiro = 8,
};

struct ItemArquivo {
  Arquivo arquivo;
  QString legenda;                   // "12. Empenhos"
  QString nome;                      // generator name, e.g. "Empenhos"
  Gerador gerador;                   // empty while the file is not part of the module yet
  unsigned preSelecoes = EmNenhuma;  // PreSelecao flags

  int indice() const { return Indice(arquivo); }
  bool disponivel() const { return bool(gerador); }
  bool marcadoEm(PreSelecao situacao) const { return (preSelecoes & situacao) != 0; }
};

// The fixed file list, in the order the run calls the generators (item i is the file of index i).
const QVector<ItemArquivo>& ItensArquivo();
const ItemArquivo& Item(Arquivo arquivo);
