#pragma once
// The data rules of the demo installation, read from the text files of db/demo (README.txt
// there describes them): the municipality, its units, themes, actions, expense and revenue
// patterns, accounts, chart of accounts and the words that make names.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

// A file of the data rules that is missing or malformed. The message names the file.
class ErroDadosDemo : public std::runtime_error {
 public:
  explicit ErroDadosDemo(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct EntidadeModelo {
  QChar chave;  // P, C, F, I
  int empresa = 0;
  int tipo = 0;
  int codaudesp = 0;
  QString nome;
};

struct UnidadeModelo {
  QString poder, orgao, unidade;
  QChar entidade;
  QString tipoTce;  // digit of the court's legal type
  QString tema;
  QString nome;
  QString codlo() const { return poder + orgao + unidade; }
};

struct TemaModelo {
  QString chave, funcao, subfuncao, programa, nomePrograma, objetivos;
  int objMilenio = 9;
  QString fontePessoal, fonteCusteio;  // "group.code"
  double peso = 1;
};

struct ElementoAcao {
  QString elemento;  // category.group.modality.element, e.g. 3.3.90.30
  QString fonte;     // "P", "C" or "group.code"
};

struct AcaoModelo {
  QString tema;
  QChar tipo;  // '1' project, '2' activity
  QString subfuncao, nome, produto, indicador;
  QVector<ElementoAcao> elementos;
};

struct EmpenhoModelo {
  QString elemento, catec;
  double peso = 1;
  QString credor;  // FOLHA, INSS, IPSTS, RECEITA, PJ, PF, SERVIDOR, ENTIDADE, CONCESSIONARIA, OBRA
  QString tpem;
  QString descricao;
  QString modalidade;  // the bidding modality its purchases always use (empty: by amount)
};

struct ReceitaModelo {
  QString codre;
  QChar entidade;
  QString fonte;
  qint64 anual = 0;  // reais at scale 1
  QString postagem;  // DEC, SEM, DIA, MES, FIM, RET, FIX, DEV
  bool deduzFundeb = false;
};

struct FonteModelo {
  QString grupo, codigo, nome, tce;
  QString chave() const { return grupo + u'.' + codigo; }
};

struct ContaModelo {
  QChar entidade;
  QString conta, banco, agencia, titulo, fonte, balco, balcoTce;
  // Opened during the year on day/month "dd/mm" (empty: open since before the year), closed on
  // "dd/mm" (empty: still open); the sources of funds of its other details.
  QString abertura, encerramento;
  QStringList outrasFontes;
  bool caixa() const { return balco.startsWith(QStringLiteral("3111")); }
};

struct ExtraModelo {
  int extra = 0;
  QString tipo, titulo, balco, balcoTce, codre, codTceReceita, codTceDespesa, tipoRetencao;
};

struct ContaPlanoModelo {
  QString balco, natureza, tipoContaCorrente, isf, nome;
};

struct DadosDemo {
  QHash<QString, QString> municipio;
  QVector<EntidadeModelo> entidades;
  QVector<UnidadeModelo> unidades;
  QVector<TemaModelo> temas;
  QVector<AcaoModelo> acoes;
  QHash<QString, double> pesoElemento;
  QVector<EmpenhoModelo> empenhos;
  QVector<ReceitaModelo> receitas;
  QVector<FonteModelo> fontes;
  QMap<QString, QString> gruposFonte;  // group -> name
  QVector<ContaModelo> contas;
  QVector<ExtraModelo> extras;
  QVector<ContaPlanoModelo> plano;
  QMap<QString, QString> elementos;  // element -> description
  QHash<QString, QStringList> nomes;  // kind -> words

  // Reads every file of `pasta` (db/demo). Throws ErroDadosDemo.
  static DadosDemo carrega(const QString& pasta);

  const TemaModelo& tema(const QString& chave) const;
  const EntidadeModelo& entidade(QChar chave) const;
  const FonteModelo& fonte(const QString& chave) const;
  QString cidade() const { return municipio.value(QStringLiteral("CIDADE")); }
};
