// The fixed file list of the export run: index, caption and generator of each SAGRES file.
// A file whose generator is not part of the module yet has no generator here and cannot be
// checked in the list.
#include "export/ExportacaoSagres.h"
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

const QVector<ItemArquivo>& ItensArquivo() {
  static const QVector<ItemArquivo> itens = {
      {0, QStringLiteral("01. Unid. Orçamentária"), QStringLiteral("UnidadeOrcamentaria"), UnidadeOrcamentaria},
      {1, QStringLiteral("02. Programas"), QStringLiteral("Programas"), Programas},
      {2, QStringLiteral("03. Ações"), QStringLiteral("Acao"), Acao},
      {3, QStringLiteral("04. Dotação"), QStringLiteral("Dotacao"), Dotacao},
      {4, QStringLiteral("05. Contas Bancárias"), QStringLiteral("CadastroContas"), CadastroContas},
      {5, QStringLiteral("06. Relac. Fonte Pagadora"),
       QStringLiteral("RelacionamentoCCorrenteFontePagadora"), RelacionamentoCCorrenteFontePagadora},
      {6, QStringLiteral("07. Relac. Receita Extra"), QStringLiteral("RelacionamentoReceitaExtra"), RelacionamentoReceitaExtra},
      {7, QStringLiteral("08. Relac. Despesa Extra"), QStringLiteral("RelacionamentoDespesaExtra"), RelacionamentoDespesaExtra},
      {8, QStringLiteral("09. Receita Prevista"), QStringLiteral("ReceitaPrevista"), ReceitaPrevista},
      {9, QStringLiteral("10. Atualiz. Orçamentária"), QStringLiteral("AtualizacaoOrcamentaria"), AtualizacaoOrcamentaria},
      {10, QStringLiteral("11. Decretos"), QStringLiteral("Decretos"), Decretos},
      {11, QStringLiteral("12. Empenhos"), QStringLiteral("Empenhos"), Empenhos},
      {12, QStringLiteral("13. Estorno Empenho"), QStringLiteral("Estorno"), Estorno},
      {13, QStringLiteral("14. Liquidação"), QStringLiteral("Liquidacao"), Liquidacao},
      {14, QStringLiteral("15. Estorno Liquidação"), QStringLiteral("EstornoLiquidacao"), EstornoLiquidacao},
      {15, QStringLiteral("16. Pagamento"), QStringLiteral("Pagamentos"), Pagamentos},
      {16, QStringLiteral("17. Estorno Pagamento"), QStringLiteral("EstornoPagamento"), EstornoPagamento},
      {17, QStringLiteral("18. Retenção"), QStringLiteral("Retencao"), Retencao},
      {18, QStringLiteral("19. Receita Orçamentária"), QStringLiteral("ReceitaOrcamentaria"), ReceitaOrcamentaria},
      {19, QStringLiteral("20. Receita Extra"), QStringLiteral("ReceitaExtra"), ReceitaExtra},
      {20, QStringLiteral("21. Despesa Extra"), QStringLiteral("DespesaExtra"), DespesaExtra},
      {21, QStringLiteral("22. Transf. Recebida"), QStringLiteral("TransfRecebida"), TransfRecebida},
      {22, QStringLiteral("23. Transf. Concedida"), QStringLiteral("TransfConcedida"), TransfConcedida},
      {23, QStringLiteral("24. Cancelamento Restos"), QStringLiteral("CancelamentoRestos"), CancelamentoRestos},
      {24, QStringLiteral("25. Pagamento Restos"), QStringLiteral("PagamentosRestos"), PagamentosRestos},
      {25, QStringLiteral("26. Estorno Pag. Restos"), QStringLiteral("EstornoPagamentoRestos"), EstornoPagamentoRestos},
      {26, QStringLiteral("27. Retenção Restos"), QStringLiteral("RetencaoRestos"), RetencaoRestos},
      {27, QStringLiteral("28. Conciliação Bancária"), QStringLiteral("ConciliacaoBancaria"), ConciliacaoBancaria},
      {28, QStringLiteral("29. Saldo Inicial"), QStringLiteral("SaldoInicial"), SaldoInicial},
      {29, QStringLiteral("30. Saldo Mensal"), QStringLiteral("SaldoMensal"), SaldoMensal},
      {30, QStringLiteral("31. Diário Financeiro"), QStringLiteral("DiarioFinanceiro"), DiarioFinanceiro},
      {31, QStringLiteral("32. Lançamento Contábil"), QStringLiteral("LancamentoContabil"), LancamentoContabil},
      {32, QStringLiteral("33. Fornecedores"), QStringLiteral("Fornecedores"), Fornecedores},
      {33, QStringLiteral("34. Ordenador"), QStringLiteral("Ordenador"), Ordenador},
      {34, QStringLiteral("35. Código Folha Pag."), QStringLiteral("CodigoAgrupamentoFolhaPagamento"), CodigoAgrupamentoFolhaPagamento},
      {35, QStringLiteral("36. Rel. Empenho/Obra"), QStringLiteral("EmpenhoObra"), EmpenhoObra},
      {36, QStringLiteral("37. Rel. Empenho/Licitação"), QStringLiteral("EmpenhoLicitacao"), EmpenhoLicitacao},
      {37, QStringLiteral("38. Estorno de Retenção"), QStringLiteral("EstornoRetencao"), EstornoRetencao},
      {38, QStringLiteral("39. Est. de Ret. de Restos"), QStringLiteral("EstornoRetencaoRestos"), EstornoRetencaoRestos},
      {39, QStringLiteral("40. Liquidação de Restos"), QStringLiteral("LiquidacaoRestos"), LiquidacaoRestos},
      {40, QStringLiteral("41. Estorno Liq. de Restos"), QStringLiteral("EstornoLiquidacaoRestos"), EstornoLiquidacaoRestos},
  };
  return itens;
}
