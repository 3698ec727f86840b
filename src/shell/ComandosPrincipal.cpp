/*
 * Builds, once, the table the main window's command bar is made from: groups hold buttons, and
 * each button carries either its own command or a popup menu of commands. The helpers fill
 * ComandoPrincipal aggregates in field order (legenda, dica, janela, abertura, titulo, pagina,
 * visivel), so each entry fits on one line. The table is a function-local static, built on the
 * first call and returned by reference. The main window stores pointers into it for the whole run.
 */
#include "shell/ComandosPrincipal.h"

namespace {

// A separator keeps the default abertura Nenhuma, which is exactly what
// ComandoPrincipal::separador() tests. With visivel false it becomes a hidden separator line, as
// after the external-program item of the utilities menu.
ComandoPrincipal separador(bool visivel = true) {
  ComandoPrincipal c;
  c.legenda = QStringLiteral("-");
  c.visivel = visivel;
  return c;
}

// A plain modal command has no hint, no title and no page: the window class alone decides which
// dialog opens.
ComandoPrincipal modal(const QString& legenda, const QString& janela) {
  return {legenda, {}, janela, AberturaComando::Modal, {}, {}, true};
}

// Every grid command opens the same window class TFM9 and differs only in titulo and pagina. The
// factory uses pagina to pick the one visible page and titulo for the title panel. The default is
// Modal; the deduction revenue entry passes ModalSemFundo.
ComandoPrincipal grade(const QString& legenda, const QString& titulo, const QString& pagina,
                       AberturaComando abertura = AberturaComando::Modal) {
  return {legenda, {}, QStringLiteral("TFM9"), abertura, titulo, pagina, true};
}

// The order of the items here is the order of the menu, separators included.
QVector<ComandoPrincipal> menuRelacionamentos() {
  return {
      modal(QStringLiteral("Relacionamento das Entidades Contábeis (KEPO - SAGRES)"),
            QStringLiteral("TFSagreEntidade")),
      separador(),
      modal(QStringLiteral("Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)"),
            QStringLiteral("TFSagresUnidade")),
      separador(),
      modal(QStringLiteral("Relacionamento dos Vinculos de Aplicação"),
            QStringLiteral("TFrmRelacionarFonte")),
      modal(QStringLiteral("Relacionamento dos SubElementos de Despesa"),
            QStringLiteral("TFrmRelacionarCATEC")),
      separador(),
      grade(QStringLiteral("Relacionamento Receita Orçamentária"),
            QStringLiteral("   Relacionamento da Receita Orçamentária"),
            QStringLiteral("RECEITA ORÇAMENTÁRIA")),
      grade(QStringLiteral("Relacionamento das Receitas de Dedução"),
            QStringLiteral("   Relacionamento das Receitas de Deduções"),
            QStringLiteral("RECEITA DE DEDUÇÃO"), AberturaComando::ModalSemFundo),
      separador(),
      grade(QStringLiteral("Relacionamento Receita Extra"),
            QStringLiteral("   Relacionamento da Receita Extra"), QStringLiteral("FICHA DE RECEITA")),
      grade(QStringLiteral("Relacionamento Despesa Extra"),
            QStringLiteral("   Relacionamento da Despesa Extra"), QStringLiteral("FICHA DE DESPESA")),
      separador(),
      modal(QStringLiteral("Relacionamento Objetivo do Milênio / Programas do PPA"),
            QStringLiteral("TFrmRelacionarPrograma")),
  };
}

// The external-program item has no window class: Executa dispatches it on abertura alone, and
// ComandoDisponivel counts it as always available.
QVector<ComandoPrincipal> menuUtilitarios() {
  return {
      modal(QStringLiteral("Acertar Informações Gerais para Exportação"), QStringLiteral("TfrmAcerto")),
      separador(),
      modal(QStringLiteral("Configuração das Contas Correntes"), QStringLiteral("TfrmContaCorrentePI")),
      separador(),
      {QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), {}, {},
       AberturaComando::ProgramaExterno, {}, {}, true},
      separador(false),
      modal(QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"),
            QStringLiteral("TfrmCaminhoNotas")),
      separador(),
      modal(QStringLiteral("Destravar Registros"), QStringLiteral("TDestravarRegistros")),
  };
}

// A menu button keeps abertura Nenhuma and no window. The main window therefore registers it with
// no command, and it is enabled whenever commands are enabled.
BotaoPrincipal botaoMenu(const QString& legenda, QVector<ComandoPrincipal> menu) {
  BotaoPrincipal b;
  b.comando.legenda = legenda;
  b.menu = std::move(menu);
  return b;
}

}  // namespace

// Groups and buttons appear on the bar in this order. A button with its own command gives the
// command in the inner braces and an empty {} for the menu. The static is initialised once on
// first use. Its lifetime to program exit is what lets MontaComandos capture references to its
// entries.
const QVector<GrupoPrincipal>& GruposPrincipais() {
  static const QVector<GrupoPrincipal> grupos = {
      {QStringLiteral("SAGRES - PB"),
       {{{QStringLiteral(" Gerar Arquivos          "), QStringLiteral("Gerar Arquivos para o SAGRES"),
          QStringLiteral("TfrmGeraArquivoTXT"), AberturaComando::FilhaMaximizada, {}, {}, true},
         {}}}},
      {QStringLiteral("Relacionamentos"),
       {botaoMenu(QStringLiteral("Relacionamentos SAGRES"), menuRelacionamentos())}},
      {QStringLiteral("Cadastros"),
       {{modal(QStringLiteral("Código Agrup. Folha"), QStringLiteral("TFrmTipoFolha")), {}},
        {modal(QStringLiteral("Ordenadores por Unidade"), QStringLiteral("TFrmAgPoliticoOrdenador")),
         {}}}},
      {QStringLiteral("Utilitários"),
       {botaoMenu(QStringLiteral(" Utilitários SAGRES"), menuUtilitarios())}},
      {QStringLiteral("MUNICIPAL"),
       {{{QStringLiteral(" Relatórios                  "), QStringLiteral("Impressão dos Anexos"),
          kJanelaAnexos, AberturaComando::FilhaMaximizada, {}, {}, true},
         {}}}},
  };
  return grupos;
}
