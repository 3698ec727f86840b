#pragma once
// The export window: the selection of a SAGRES send (month or day, accounting entity, managing
// unit, output folder, files), the status list of the files of the run, the error list with its
// guidance texts, and the buttons that start, cancel and print. The run itself is the core's
// ExportacaoSagres; this window shows what it reports and stays responsive while it runs.
//
// A maximised child window of the main window; closing it destroys it.

#include <QPointer>
#include <QVector>
#include <QWidget>
#include <memory>

#include "export/EscolhaExportacao.h"
#include "export/ExportacaoSagres.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tdm;

class TfrmGeraArquivoTXT : public QWidget, public IFrenteExportacao {
  Q_OBJECT

 public:
  TfrmGeraArquivoTXT(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);
  ~TfrmGeraArquivoTXT() override;

  ExportacaoSagres& exportacao() { return *m_exportacao; }
  EscolhaExportacao& escolha() { return *m_escolha; }

  // The share of the status list in the splitter, in percent (100: error grid collapsed).
  int PercentualDivisor() const;
  // The file that keeps the error grid's column layout, in the program folder.
  static QString ArquivoLayoutGrade();
  // Whether a run is going on.
  bool EmExecucao() const { return m_rodando; }

  // Controls.
  QWidget* pTitulo = nullptr;
  QLabel* lblVersao = nullptr;
  QComboBox* cboMesSAGRES = nullptr;
  QCheckBox* CHECKDIARIO = nullptr;
  QDateEdit* DATA = nullptr;
  QLineEdit* edCaminho = nullptr;
  QToolButton* btnCaminho = nullptr;
  QLineEdit* edUnidade = nullptr;
  QLineEdit* edEmpresa = nullptr;
  QToolButton* btnPesquisaEmpresa = nullptr;
  QLabel* lblNome = nullptr;
  QCheckBox* chConsolidado = nullptr;
  QCheckBox* chValidar = nullptr;
  QPushButton* btnselecionaarq = nullptr;
  QWidget* pnlSelecao = nullptr;               // the file selection panel
  QVector<QCheckBox*> checklistarq;            // the 41 items
  QPushButton* btnMarcarTodos = nullptr;
  QPushButton* btnDesmarcarTodos = nullptr;
  QPushButton* btnFecharSelecao = nullptr;
  QLabel* lblStatus = nullptr;
  QTreeWidget* lstStatus = nullptr;
  QSplitter* divisor = nullptr;
  QLabel* lblLogErros = nullptr;
  QTableWidget* DBGridLog = nullptr;
  QProgressBar* GParte = nullptr;
  QProgressBar* GTodos = nullptr;
  QPushButton* BitParar = nullptr;
  QPushButton* btnGeraArq = nullptr;
  QPushButton* btnVisualizar = nullptr;
  QToolButton* btnAjuda = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* event) override;

  // What the run reports.
  void StatusLimpo() override;
  void StatusAdicionado(const LinhaStatus& linha) override;
  void StatusAlterado(int indice, const LinhaStatus& linha) override;
  void ErroAdicionado(const EntradaErro& entrada, int percentualDivisor) override;
  void ErrosLimpos() override;
  void Legenda(const QString& texto) override;
  void ProgressoParte(int posicao, int maximo) override;
  void ProgressoTodos(int posicao, int maximo) override;
  void Respira() override;
  void Foco(CampoFoco campo) override;
  void AbreSelecaoArquivos() override;
  void FechaSelecaoArquivos() override;
  void Aguarde(bool visivel, const QString& texto = {}) override;
  void MostraVerificacao(const QStringList& memo) override;
  void ImprimirErrosVisivel(bool visivel) override;
  void Gerando(bool gerando) override;

 private:
  void MontaTela();
  QWidget* MontaSelecaoArquivos();
  void Abre();
  void Fecha();

  void MesEscolhido(int item);
  void DiarioClicado(bool diario);
  void MarcaClicada(int indice, bool marcado);
  void MostraMarcas();
  void SaiEmpresa();
  void PesquisaEmpresa();
  void MostraEntidade(const EntidadeContabil& entidade, OrigemEntidade origem);
  void EscolhePasta();
  void GeraArquivos();
  void Cancela();
  void AbreArquivo(QTreeWidgetItem* item);
  void ImprimeErros();

  void PreencheLinha(QTreeWidgetItem* item, const LinhaStatus& linha);
  void DefineDivisor(int percentual);
  void CarregaLayoutGrade();
  void SalvaLayoutGrade();
  void AplicaFoco();
  template <class Acao>
  void Protegido(Acao acao);

  Tdm& m_dm;
  IMensagens& m_mensagens;
  std::unique_ptr<ExportacaoSagres> m_exportacao;
  std::unique_ptr<EscolhaExportacao> m_escolha;
  QWidget* m_parametros = nullptr;  // the selection controls, kept still while a run goes on
  QPointer<QWidget> m_aguarde;
  int m_percentual = 100;
  bool m_rodando = false;
  bool m_fecharAoTerminar = false;
  bool m_fechada = false;
  bool m_mostrandoMarcas = false;
  CampoFoco m_foco = CampoFoco::Nenhum;
};
