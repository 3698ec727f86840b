// The fixed file list of the export run: caption, generator and pre-selections of each SAGRES
// file. A file whose generator is not part of the module yet has no generator here and cannot be
// checked in the list.
#include "layouts/ItensArquivo.h"

#include <stdexcept>

#include "layouts/accounting/ContasBancarias.h"
#include "layouts/accounting/LancamentoContabil.h"
#include "layouts/accounting/ReceitaTransferencias.h"
#include "layouts/accounting/Tesouraria.h"
#include "layouts/budget/Cadastros.h"
#include "layouts/budget/DotacaoAlteracoes.h"
#include "layouts/budget/Empenhos.h"
#include "layouts/budget/EstruturaOrcamentaria.h"
#include "layouts/budget/Liquidacoes.h"
#include "layouts/budget/Pagamentos.h"
#include "layouts/budget/Restos.h"

namespace {

// Each entry pairs an Arquivo value with its numbered caption, a name, its generator function and
// its pre-selection flags combined with |. One entry carries EmNenhuma as its only flag.
QVector<ItemArquivo> Lista() {
  // Entries must stand in the order of their Arquivo index; the loop below enforces that.
  QVector<ItemArquivo> itens = {
      {Arquivo::UnidadeOrcamentaria, QStringLiteral("01. Unid. Orçamentária"),
       QStringLiteral("UnidadeOrcamentaria"), UnidadeOrcamentaria,
       NaMensal | NoOrcamento | SoEmJaneiro},
      {Arquivo::Programas, QStringLiteral("02. Programas"), QStringLiteral("Programas"), Programas,
       NaMensal | NoOrcamento},
      {Arquivo::Acao, QStringLiteral("03. Ações"), QStringLiteral("Acao"), Acao,
       NaMensal | NoOrcamento},
      {Arquivo::Dotacao, QStringLiteral("04. Dotação"), QStringLiteral("Dotacao"), Dotacao,
       NoOrcamento},
      {Arquivo::CadastroContas, QStringLiteral("05. Contas Bancárias"),
       QStringLiteral("CadastroContas"), CadastroContas, NaMensal},
      {Arquivo::RelacionamentoCCorrenteFontePagadora, QStringLiteral("06. Relac. Fonte Pagadora"),
       QStringLiteral("RelacionamentoCCorrenteFontePagadora"), RelacionamentoCCorrenteFontePagadora,
       NaMensal},
      {Arquivo::RelacionamentoReceitaExtra, QStringLiteral("07. Relac. Receita Extra"),
       QStringLiteral("RelacionamentoReceitaExtra"), RelacionamentoReceitaExtra, NaMensal},
      {Arquivo::RelacionamentoDespesaExtra, QStringLiteral("08. Relac. Despesa Extra"),
       QStringLiteral("RelacionamentoDespesaExtra"), RelacionamentoDespesaExtra, NaMensal},
      {Arquivo::ReceitaPrevista, QStringLiteral("09. Receita Prevista"),
       QStringLiteral("ReceitaPrevista"), ReceitaPrevista, EmNenhuma},
      {Arquivo::AtualizacaoOrcamentaria, QStringLiteral("10. Atualiz. Orçamentária"),
       QStringLiteral("AtualizacaoOrcamentaria"), AtualizacaoOrcamentaria, NaMensal},
      {Arquivo::Decretos, QStringLiteral("11. Decretos"), QStringLiteral("Decretos"), Decretos,
       NaMensal | SoEmJaneiro},
      {Arquivo::Empenhos, QStringLiteral("12. Empenhos"), QStringLiteral("Empenhos"), Empenhos,
       NaDiaria},
      {Arquivo::Estorno, QStringLiteral("13. Estorno Empenho"), QStringLiteral("Estorno"), Estorno,
       NaDiaria},
      {Arquivo::Liquidacao, QStringLiteral("14. Liquidação"), QStringLiteral("Liquidacao"),
       Liquidacao, NaDiaria},
      {Arquivo::EstornoLiquidacao, QStringLiteral("15. Estorno Liquidação"),
       QStringLiteral("EstornoLiquidacao"), EstornoLiquidacao, NaDiaria},
      {Arquivo::Pagamentos, QStringLiteral("16. Pagamento"), QStringLiteral("Pagamentos"),
       Pagamentos, NaDiaria},
      {Arquivo::EstornoPagamento, QStringLiteral("17. Estorno Pagamento"),
       QStringLiteral("EstornoPagamento"), EstornoPagamento, NaDiaria},
      {Arquivo::Retencao, QStringLiteral("18. Retenção"), QStringLiteral("Retencao"), Retencao,
       NaDiaria},
      {Arquivo::ReceitaOrcamentaria, QStringLiteral("19. Receita Orçamentária"),
       QStringLiteral("ReceitaOrcamentaria"), ReceitaOrcamentaria, NaMensal},
      {Arquivo::ReceitaExtra, QStringLiteral("20. Receita Extra"), QStringLiteral("ReceitaExtra"),
       ReceitaExtra, NaMensal},
      {Arquivo::DespesaExtra, QStringLiteral("21. Despesa Extra"), QStringLiteral("DespesaExtra"),
       DespesaExtra, NaMensal},
      {Arquivo::TransfRecebida, QStringLiteral("22. Transf. Recebida"),
       QStringLiteral("TransfRecebida"), TransfRecebida, NaMensal},
      {Arquivo::TransfConcedida, QStringLiteral("23. Transf. Concedida"),
       QStringLiteral("TransfConcedida"), TransfConcedida, NaMensal},
      {Arquivo::CancelamentoRestos, QStringLiteral("24. Cancelamento Restos"),
       QStringLiteral("CancelamentoRestos"), CancelamentoRestos, NaMensal},
      {Arquivo::PagamentosRestos, QStringLiteral("25. Pagamento Restos"),
       QStringLiteral("PagamentosRestos"), PagamentosRestos, NaMensal},
      {Arquivo::EstornoPagamentoRestos, QStringLiteral("26. Estorno Pag. Restos"),
       QStringLiteral("EstornoPagamentoRestos"), EstornoPagamentoRestos, NaMensal},
      {Arquivo::RetencaoRestos, QStringLiteral("27. Retenção Restos"),
       QStringLiteral("RetencaoRestos"), RetencaoRestos, NaMensal},
      {Arquivo::ConciliacaoBancaria, QStringLiteral("28. Conciliação Bancária"),
       QStringLiteral("ConciliacaoBancaria"), ConciliacaoBancaria, NaMensal},
      {Arquivo::SaldoInicial, QStringLiteral("29. Saldo Inicial"), QStringLiteral("SaldoInicial"),
       SaldoInicial, NaMensal},
      {Arquivo::SaldoMensal, QStringLiteral("30. Saldo Mensal"), QStringLiteral("SaldoMensal"),
       SaldoMensal, NaMensal},
      {Arquivo::DiarioFinanceiro, QStringLiteral("31. Diário Financeiro"),
       QStringLiteral("DiarioFinanceiro"), DiarioFinanceiro, NaMensal | SoEmJaneiro},
      {Arquivo::LancamentoContabil, QStringLiteral("32. Lançamento Contábil"),
       QStringLiteral("LancamentoContabil"), LancamentoContabil, NaMensal},
      {Arquivo::Fornecedores, QStringLiteral("33. Fornecedores"), QStringLiteral("Fornecedores"),
       Fornecedores, NaMensal},
      {Arquivo::Ordenador, QStringLiteral("34. Ordenador"), QStringLiteral("Ordenador"), Ordenador,
       NaMensal},
      {Arquivo::CodigoAgrupamentoFolhaPagamento, QStringLiteral("35. Código Folha Pag."),
       QStringLiteral("CodigoAgrupamentoFolhaPagamento"), CodigoAgrupamentoFolhaPagamento,
       NaMensal},
      {Arquivo::EmpenhoObra, QStringLiteral("36. Rel. Empenho/Obra"), QStringLiteral("EmpenhoObra"),
       EmpenhoObra, NaMensal},
      {Arquivo::EmpenhoLicitacao, QStringLiteral("37. Rel. Empenho/Licitação"),
       QStringLiteral("EmpenhoLicitacao"), EmpenhoLicitacao, NaMensal},
      {Arquivo::EstornoRetencao, QStringLiteral("38. Estorno de Retenção"),
       QStringLiteral("EstornoRetencao"), EstornoRetencao, NaDiaria},
      {Arquivo::EstornoRetencaoRestos, QStringLiteral("39. Est. de Ret. de Restos"),
       QStringLiteral("EstornoRetencaoRestos"), EstornoRetencaoRestos, NaMensal},
      {Arquivo::LiquidacaoRestos, QStringLiteral("40. Liquidação de Restos"),
       QStringLiteral("LiquidacaoRestos"), LiquidacaoRestos, NaMensal},
      {Arquivo::EstornoLiquidacaoRestos, QStringLiteral("41. Estorno Liq. de Restos"),
       QStringLiteral("EstornoLiquidacaoRestos"), EstornoLiquidacaoRestos, NaMensal},
  };
  // The first entry whose indice() differs from its position throws logic_error. Inserting or
  // reordering an entry without matching the Arquivo order therefore fails on first use of the
  // list.
  for (int i = 0; i < itens.size(); ++i)
    if (itens[i].indice() != i) throw std::logic_error("file list out of order");
  return itens;
}

}  // namespace

const QVector<ItemArquivo>& ItensArquivo() {
  // A function-local static: Lista runs on the first call only, and C++ makes that initialization
  // thread-safe. If Lista throws, the static stays uninitialized and the next call tries again.
  static const QVector<ItemArquivo> itens = Lista();
  return itens;
}

// This lookup relies on the order check in Lista: position Indice(arquivo) holds the entry whose
// indice() is that same number.
const ItemArquivo& Item(Arquivo arquivo) { return ItensArquivo()[Indice(arquivo)]; }
