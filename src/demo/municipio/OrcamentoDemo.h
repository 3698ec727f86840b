#pragma once
// The budget of the demo municipality and its structure: budget units, programmes and actions,
// the appropriation lines and their categories, the initial budget in the journal, and the
// decrees that change it every month (special credits open new actions and lines).

#include <QDate>
#include <QString>
#include <QVector>

#include "demo/municipio/EstadoMunicipio.h"

class CadastrosDemo;
class ContabilidadeDemo;

class OrcamentoDemo : public ParteDoMunicipio {
 public:
  OrcamentoDemo(EstadoMunicipio& estado, CadastrosDemo& cadastros, ContabilidadeDemo& contabilidade)
      : ParteDoMunicipio(estado), cadastros(cadastros), contabilidade(contabilidade) {}

  void tabelas();
  void unidadesEAcoes();
  void linhasDeDespesa();
  void dotacoes();
  void categorias();
  void orcamentoInicial();
  void decretos(int mes);

  // Writes line `l` (DESDIS); `especial` for a line a special credit opens.
  void escreveLinha(const Linha& l, const QDate& insercao, bool especial);
  // A change of `valor` to line `linha` (an index of `linhas`) by decree `decreto`, of kind `ie`.
  void movimentoOrcamentario(int decreto, const QDate& d, int linha, int ie, Centavos valor,
                             bool especial);

 private:
  QVector<const AcaoModelo*> modelosDoTema(const QString& tema) const;
  int novaAcao(int unidade, const AcaoModelo* am, const QString& local, const QDate& insercao);
  QString fonteDe(const ElementoAcao& e, const TemaModelo& t) const;
  int novaLinha(int acao, const QString& elemento, const QString& fonte, Centavos dotac,
                const QDate& insercao, bool especial);
  template <typename Filtro>
  void dimensiona(Filtro inclui);
  QVector<int> doadoras(int entidade, const QString& fonte, Centavos valor, int exceto) const;

  CadastrosDemo& cadastros;
  ContabilidadeDemo& contabilidade;
};
