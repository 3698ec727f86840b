// The expense-officer screen on the offscreen platform, over a throw-away installation.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFrmAgPoliticoOrdenador.h"
#include "mapping/ui/TFrmPesqUnidadeOrc.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"

using testsupport::MensagemGravada;

// Each slot calls abre for a new installation, and cleanup destroys it afterwards. The two members
// below are the only state between steps, so rows written by one slot never reach another.
class TestTFrmAgPoliticoOrdenador : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  // cleanup resets the screen before amb, because the screen was built from amb's dm and msg.
  std::unique_ptr<TFrmAgPoliticoOrdenador> w;

  // The base script plus the cadastros_acertos.sql fixture give the two officer rows that later
  // counts start from. The window is activated, not only shown, because the hasFocus checks in the
  // slots hold only for a widget in the active window.
  void abre() {
    amb = std::make_unique<AmbienteMapeamento>(QStringLiteral("municipio_minimo.sql"),
                                               testsupport::readFixture(QStringLiteral("cadastros_acertos.sql")));
    w = std::make_unique<TFrmAgPoliticoOrdenador>(amb->dm, amb->msg);
    w->show();
    QApplication::setActiveWindow(w.get());
    // If this fails, it returns from abre only. The failure is already recorded, but the calling
    // slot keeps running.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
  }
  // condicao is appended to the SELECT as it stands, so it must begin with a space, e.g. " WHERE
  // CODIGO = '...'". The default empty string counts every row.
  int contagem(const QString& condicao = {}) const {
    return amb->valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_ORDENADOR") + condicao).toInt();
  }
  // Finds the row whose column 0 holds the CPF and double-clicks that row's column 1 cell, which
  // loads the record into the edit fields. A missing CPF fails here, before any click.
  void duploClique(const char* cpf) {
    const int linha = linhaCom(w->modelo, 0, QLatin1String(cpf));
    QVERIFY(linha >= 0);
    const QModelIndex i = w->modelo->index(linha, 1);
    duploCliqueNaCelula(w->grid, i);
  }
  // Checks the whole browse state at once, so a screen left half switched between modes is caught
  // by any single mismatch. Only in this mode is the code field locked and the insert, delete-all
  // and exit buttons usable.
  bool modoNavegacao() const {
    return !w->emEdicao() && !w->BitOk->isEnabled() && !w->BitCancelar->isEnabled() &&
           !w->btnPasta2->isEnabled() && !w->btnPasta1->isEnabled() && w->BitInsirir->isEnabled() &&
           w->BitExcluirTodos->isEnabled() && w->BitSair->isEnabled() && !w->edCodigo->isEnabled() &&
           w->grid->isEnabled();
  }
  // The mirror of modoNavegacao, with edFim also required enabled. The grid stays enabled in both
  // modes.
  bool modoEdicao() const {
    return w->emEdicao() && w->BitOk->isEnabled() && w->BitCancelar->isEnabled() &&
           w->btnPasta2->isEnabled() && w->btnPasta1->isEnabled() && !w->BitInsirir->isEnabled() &&
           !w->BitExcluirTodos->isEnabled() && !w->BitSair->isEnabled() && w->edCodigo->isEnabled() &&
           w->edFim->isEnabled() && w->grid->isEnabled();
  }
  // Focus and select-all come first, so the typed keys replace what the field holds instead of
  // being added to it. Date fields get bare digits: in the insert test "01022017" is stored as
  // 2017-02-01.
  void digita(QLineEdit* ed, const QString& texto) {
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, texto);
  }
  // Types the entity number and leaves the field with Enter.
  void entidade(const QString& numero) {
    digita(w->edUnidade, numero);
    // The tests rely on this Enter, not on the typing, to run the entity lookup that fills or
    // clears the description.
    QTest::keyClick(w->edUnidade, Qt::Key_Return);
  }

 private slots:
  // Runs after every slot, failed ones included.
  void cleanup() {
    w.reset();
    amb.reset();
  }

  // The fixture gives two officers. Every column title begins with a space, and dates are shown as
  // dd/MM/yyyy.
  void abreEmModoNavegacaoComALista() {
    abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Ordenador de Despesa"));
    QVERIFY(modoNavegacao());
    QCOMPARE(w->modelo->rowCount(), 2);
    const QStringList titulos{QStringLiteral(" CPF"), QStringLiteral(" NOME"), QStringLiteral(" ENTIDADE"),
                              QStringLiteral(" DESCRIÇÃO DA ENTIDADE"), QStringLiteral(" DATA ÍNICIO"),
                              QStringLiteral(" DATA FIM")};
    for (int i = 0; i < titulos.size(); ++i)
      QCOMPARE(w->modelo->headerData(i, Qt::Horizontal).toString(), titulos[i]);
    const int camara = linhaCom(w->modelo, 0, QStringLiteral("55566677788"));
    QCOMPARE(celula(w->modelo, camara, 3), QStringLiteral("CÂMARA MUNICIPAL"));
    QCOMPARE(celula(w->modelo, camara, 5), QStringLiteral("30/06/2017"));
    QVERIFY(w->edCodigo->text().isEmpty());  // no record until a double click
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  // With no record loaded, both delete and alter do nothing: no mode change, no row removed and no
  // message.
  void excluirSemRegistroNaoFazNada() {
    abre();
    w->BitExcluir->click();
    w->BitAlterar->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(contagem(), 2);
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  // A keyboard-only insert. Insert puts focus on the CPF field, and Enter moves it to the entity
  // field. Entity 3 resolves to its description. On Ok the dates are stored in ISO form and the
  // list grows from 2 to 3 rows.
  void inserirComEntidadeDigitadaGrava() {
    abre();
    w->BitInsirir->click();
    QVERIFY(modoEdicao());
    QVERIFY(w->edCodigo->hasFocus());
    QTest::keyClicks(w->edCodigo, QStringLiteral("99988877766"));
    QTest::keyClick(w->edCodigo, Qt::Key_Return);  // Enter goes to the next field
    QVERIFY(w->edUnidade->hasFocus());
    entidade(QStringLiteral("3"));
    QCOMPARE(w->lblDescricao->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    digita(w->edNome, QStringLiteral("ANA GESTORA"));
    digita(w->edInicio, QStringLiteral("01022017"));
    digita(w->edFim, QStringLiteral("31122017"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QVERIFY(amb->msg.mensagens.isEmpty());
    // Every column is pinned in one query, so a count of 1 proves each value landed in its own
    // column.
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '99988877766' AND UNIDADE = '3' AND NOME = 'ANA GESTORA' "
                                     "AND DTPRESTACAO = '2017-02-01' AND DTPRESTACAO_FIM = '2017-12-31'")),
             1);
    QCOMPARE(w->modelo->rowCount(), 3);
  }

  // A lookup that finds nothing clears UNIDADE and DESCRICAO in the dataset and both widgets,
  // warns once, and leaves the form in edit mode.
  void entidadeNaoEncontradaLimpaEAvisa() {
    abre();
    w->BitInsirir->click();
    entidade(QStringLiteral("1"));
    QCOMPARE(w->lblDescricao->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    // "1' OR" must be treated as plain text. It is reported as not found, rather than matching
    // entity 1 or breaking the query.
    for (const QString& texto : {QStringLiteral("9"), QStringLiteral("1' OR")}) {
      amb->msg.mensagens.clear();
      entidade(texto);
      QCOMPARE(amb->textos(), QStringList{QStringLiteral("Unidade Orçamentária não Encontrada!")});
      QVERIFY(amb->dm.cdsORDENADOR.isNull(QStringLiteral("UNIDADE")));
      QVERIFY(amb->dm.cdsORDENADOR.isNull(QStringLiteral("DESCRICAO")));
      QVERIFY(w->edUnidade->text().isEmpty());
      QVERIFY(w->lblDescricao->text().isEmpty());
    }
    QVERIFY(modoEdicao());

    // "&Ok" clicked with the number still in the field looks it up first.
    amb->msg.mensagens.clear();
    digita(w->edCodigo, QStringLiteral("99988877766"));
    digita(w->edUnidade, QStringLiteral("7"));
    w->BitOk->click();
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Unidade Orçamentária não Encontrada!")});
    QVERIFY(modoEdicao());
    // Nothing is stored while the entity is invalid.
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '99988877766'")), 0);
    amb->msg.mensagens.clear();
    digita(w->edUnidade, QStringLiteral("3"));
    w->BitOk->click();
    QVERIFY(amb->msg.mensagens.isEmpty());
    QVERIFY(modoNavegacao());
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '99988877766' AND UNIDADE = '3'")), 1);
  }

  // A duplicate key gives exactly two messages: the database error in translated form, then a
  // plain explanation. The typed values stay on the form, the stored row is untouched, and no
  // transaction is left open.
  void gravacaoRecusadaMostraTraduzidoENadaSePerde() {
    abre();
    w->BitInsirir->click();
    digita(w->edCodigo, QStringLiteral("11122233344"));  // the prefeitura's officer already
    entidade(QStringLiteral("1"));
    digita(w->edNome, QStringLiteral("OUTRA PESSOA"));
    w->BitOk->click();
    QCOMPARE(amb->msg.mensagens.size(), 2);
    QVERIFY(amb->msg.mensagens[0].texto.contains(QStringLiteral("Violação de Chave Primária! Registro já Existe")));
    QCOMPARE(amb->msg.mensagens[1].texto, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    QVERIFY(modoEdicao());
    QCOMPARE(w->edNome->text(), QStringLiteral("OUTRA PESSOA"));
    QCOMPARE(amb->valor(QStringLiteral("SELECT NOME FROM ZARID_ORDENADOR WHERE CODIGO = '11122233344'")).toString(),
             QStringLiteral("MARIA DA PREFEITURA"));
    // The failed save must have ended its transaction, so the retry below starts clean.
    QVERIFY(!amb->dm.Conexao.inTransaction());

    // Corrected, it saves.
    amb->msg.mensagens.clear();
    // Only the entity changes. The same CPF under entity 2 saves, giving two rows for one CPF, so
    // the key is not the CPF alone.
    entidade(QStringLiteral("2"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QVERIFY(amb->msg.mensagens.isEmpty());
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '11122233344'")), 2);
  }

  // Loads a record, changes its end date and saves it, then deletes the loaded record, leaving one
  // row.
  void alterarEExcluirORegistroCarregado() {
    abre();
    duploClique("55566677788");
    QCOMPARE(w->edNome->text(), QStringLiteral("JOÃO DA CÂMARA"));
    QCOMPARE(w->edFim->text(), QStringLiteral("30/06/2017"));
    w->BitAlterar->click();
    QVERIFY(modoEdicao());
    digita(w->edFim, QStringLiteral("31122017"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(amb->valor(QStringLiteral("SELECT DTPRESTACAO_FIM FROM ZARID_ORDENADOR WHERE CODIGO = '55566677788'"))
                 .toDate(),
             QDate(2017, 12, 31));
    // No answer is queued and the message list stays empty, so this delete asks no question.
    w->BitExcluir->click();
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '55566677788'")), 0);
    QCOMPARE(w->modelo->rowCount(), 1);
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  // Cancel puts back the stored values on the form and writes nothing.
  void cancelarDescarta() {
    abre();
    duploClique("11122233344");
    w->BitAlterar->click();
    digita(w->edNome, QStringLiteral("MUDADO"));
    w->BitCancelar->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(w->edNome->text(), QStringLiteral("MARIA DA PREFEITURA"));
    QCOMPARE(amb->valor(QStringLiteral("SELECT NOME FROM ZARID_ORDENADOR WHERE CODIGO = '11122233344'")).toString(),
             QStringLiteral("MARIA DA PREFEITURA"));
  }

  // btnPasta2 copies the officer to every entity. It checks the CPF first, then the name, each
  // with its own refusal. A "Nao" answer writes nothing and keeps edit mode. A "Sim" answer writes
  // one row per entity (3 here) with the start date but a NULL end date, even though edFim was
  // filled. The list then grows from 2 to 5.
  void copiaParaTodasAsEntidadesSemDataDeFim() {
    abre();
    w->BitInsirir->click();
    w->btnPasta2->click();
    QCOMPARE(amb->textos(),
             QStringList{QStringLiteral("Preencha o CPF do Ordenador Antes de Continuar!, Operação Cancelada.")});
    digita(w->edCodigo, QStringLiteral("99988877766"));
    amb->msg.mensagens.clear();
    w->btnPasta2->click();
    QCOMPARE(amb->textos(),
             QStringList{QStringLiteral("Preencha o Nome do Ordenador Antes de Continuar!, Operação Cancelada.")});
    digita(w->edNome, QStringLiteral("ANA GESTORA"));
    digita(w->edInicio, QStringLiteral("01012017"));
    digita(w->edFim, QStringLiteral("31122017"));

    amb->msg.mensagens.clear();
    // The recording messenger gives this answer to the next question it is asked.
    amb->msg.respostas = {RespostaMensagem::Nao};
    w->btnPasta2->click();
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '99988877766'")), 0);
    QVERIFY(modoEdicao());

    amb->msg.mensagens.clear();
    amb->msg.respostas = {RespostaMensagem::Sim};
    w->btnPasta2->click();
    // Two messages: the question, with its title, icon and buttons checked below, then the success
    // notice.
    QCOMPARE(amb->msg.mensagens.size(), 2);
    const MensagemGravada& pergunta = amb->msg.mensagens[0];
    QCOMPARE(pergunta.texto, QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?"));
    QCOMPARE(pergunta.titulo, QStringLiteral("TCE-PE"));
    QCOMPARE(pergunta.icone, IconeMensagem::Pergunta);
    QCOMPARE(pergunta.botoes, BotoesMensagem::SimNao);
    QCOMPARE(amb->msg.mensagens[1].texto, QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"));
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '99988877766' AND DTPRESTACAO = '2017-01-01' "
                                     "AND DTPRESTACAO_FIM IS NULL")),
             3);
    QVERIFY(modoNavegacao());
    QCOMPARE(w->modelo->rowCount(), 5);
  }

  // One entity already has this CPF, so the whole copy is refused. The count stays at the single
  // row that existed before, so no other entity got a row either, and the form keeps what was
  // typed.
  void copiaRecusadaNumaEntidadeNaoGravaNenhumaEAvisa() {
    abre();
    w->BitInsirir->click();
    digita(w->edCodigo, QStringLiteral("55566677788"));  // already the câmara's officer
    digita(w->edNome, QStringLiteral("JOÃO DA CÂMARA"));
    amb->msg.respostas = {RespostaMensagem::Sim};
    w->btnPasta2->click();
    QCOMPARE(amb->msg.mensagens.size(), 3);  // the question, then the error explained twice
    QVERIFY(amb->msg.mensagens[1].texto.contains(QStringLiteral("Violação de Chave Primária")));
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '55566677788'")), 1);
    QVERIFY(modoEdicao());
    QCOMPARE(w->edCodigo->text(), QStringLiteral("55566677788"));
  }

  // "Nao" keeps both rows after a single question. "Sim", with a record loaded, removes every row
  // and also clears the loaded record and its fields. The last message is then the success notice.
  void excluirTodosDepoisDaPergunta() {
    abre();
    amb->msg.respostas = {RespostaMensagem::Nao};
    w->BitExcluirTodos->click();
    QCOMPARE(contagem(), 2);
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QCOMPARE(amb->msg.mensagens[0].texto, QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"));
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("TCE-PE"));

    amb->msg.mensagens.clear();
    amb->msg.respostas = {RespostaMensagem::Sim};
    duploClique("55566677788");
    w->BitExcluirTodos->click();
    QCOMPARE(contagem(), 0);
    QVERIFY(!w->registroCarregado());
    QVERIFY(w->edCodigo->text().isEmpty());
    QVERIFY(w->lblDescricao->text().isEmpty());
    QCOMPARE(w->modelo->rowCount(), 0);
    QCOMPARE(amb->msg.mensagens.last().texto, QStringLiteral("Operação Realizada com Sucesso!"));
  }

  // 31 February cannot exist. The save stops with the date warning, stays in edit mode and stores
  // nothing.
  void dataImpossivelNaoGravaEAvisa() {
    abre();
    w->BitInsirir->click();
    digita(w->edCodigo, QStringLiteral("99988877766"));
    entidade(QStringLiteral("2"));
    digita(w->edInicio, QStringLiteral("31022017"));
    w->BitOk->click();
    QVERIFY(modoEdicao());
    QVERIFY(amb->textos().contains(QStringLiteral("Data inválida, favor redigitá-la.")));
    QCOMPARE(contagem(QStringLiteral(" WHERE CODIGO = '99988877766'")), 0);
  }

  // btnPasta1 opens the entity search as a modal. The callback drives it: a search for "câmara"
  // and Ok fill the dataset, the field and the label with entity 2, and focus goes back to the CPF
  // field.
  void pesquisaDeEntidadePreencheOuLimpa() {
    abre();
    w->BitInsirir->click();
    testsupport::QuandoAbrirModal([](QWidget* janela) {
      auto* pesquisa = qobject_cast<TFrmPesqUnidadeOrc*>(janela);
      // Any other modal window is closed, so the modal loop never waits for input that will not
      // come.
      if (!pesquisa) {
        janela->close();
        return;
      }
      pesquisa->edPesquisa->setText(QStringLiteral("câmara"));
      pesquisa->btnPesquisar->click();
      pesquisa->btnOk->click();
    });
    w->btnPasta1->click();
    QCOMPARE(amb->dm.cdsORDENADOR.text(QStringLiteral("UNIDADE")), QStringLiteral("2"));
    QCOMPARE(w->edUnidade->text(), QStringLiteral("2"));
    QCOMPARE(w->lblDescricao->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    QVERIFY(w->edCodigo->hasFocus());

    // Closed without a choice, the entity is cleared.
    testsupport::QuandoAbrirModal([](QWidget* janela) {
      if (auto* pesquisa = qobject_cast<TFrmPesqUnidadeOrc*>(janela))
        pesquisa->btnVoltar->click();
      else
        janela->close();
    });
    w->btnPasta1->click();
    QVERIFY(amb->dm.cdsORDENADOR.isNull(QStringLiteral("UNIDADE")));
    QVERIFY(w->lblDescricao->text().isEmpty());
  }

  // Clicking the NOME title sorts the list, ascending first and then descending. The order is read
  // from modelo, so it is the order of the model behind the grid.
  void tituloOrdenaALista() {
    abre();
    QHeaderView* titulos = w->grid->horizontalHeader();
    // Ten pixels into section 1 at half the header height lands inside the NOME title whatever the
    // column widths are.
    const QPoint nome(titulos->sectionViewportPosition(1) + 10, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, nome);  // " NOME" ascending
    QCOMPARE(celula(w->modelo, 0, 1), QStringLiteral("JOÃO DA CÂMARA"));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, nome);  // then descending
    QCOMPARE(celula(w->modelo, 0, 1), QStringLiteral("MARIA DA PREFEITURA"));
  }

  // Escape closes the screen only in browse mode. Closing also closes both the edit dataset and
  // the list dataset.
  void voltarFechaSoEmNavegacao() {
    abre();
    w->BitInsirir->click();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    w->BitCancelar->click();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!amb->dm.cdsORDENADOR.isActive());
    QVERIFY(!w->cdsLista.isActive());
  }
};

QTEST_MAIN(TestTFrmAgPoliticoOrdenador)
#include "tst_TFrmAgPoliticoOrdenador.moc"
