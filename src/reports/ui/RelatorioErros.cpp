/*
 * Builds the banded error report of an export run and hands it to the PDF writer or to the
 * preview. The entries of the ListaErros are reordered into records so that those of one tag, and
 * inside it those of one key, sit next to each other. The report's two nested groups (TIPO outer,
 * ID inner) need this, because a group starts wherever its key changes from the previous record.
 * CabecalhoErros supplies the installation data and the date printed in the page header.
 */
#include "reports/ui/RelatorioErros.h"

#include <QColor>
#include <QPair>
#include <algorithm>
#include <numeric>

#include "export/ListaErros.h"
#include "base/Tdm.h"

namespace {

using R = RelatorioBandas;

const QString kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

// The entries with each tag's entries together and, inside a tag, each key's together, keeping
// the order in which tags and keys first appear.
QVector<R::Registro> registrosAgrupados(const ListaErros& erros) {
  const QVector<EntradaErro>& entradas = erros.entradas();
  QHash<QString, int> ordemTipo;
  QHash<QPair<QString, QString>, int> ordemId;
  for (const EntradaErro& e : entradas) {
    // The first time a tag is seen it gets the number of tags seen so far, and later sightings
    // keep that number: tags B, A, B give B 0 and A 1.
    ordemTipo.insert(e.TIPO, ordemTipo.value(e.TIPO, int(ordemTipo.size())));
    const QPair<QString, QString> k(e.TIPO, e.ID);
    // Keys are numbered per (tag, key) pair across the whole list. Only their relative order
    // inside one tag matters to the sort.
    ordemId.insert(k, ordemId.value(k, int(ordemId.size())));
  }
  QVector<int> ordem(entradas.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  // A stable sort keeps entries with the same tag and key in their list order, so the lines under
  // one key follow the error list.
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const EntradaErro& x = entradas[a];
    const EntradaErro& y = entradas[b];
    const int tx = ordemTipo.value(x.TIPO), ty = ordemTipo.value(y.TIPO);
    if (tx != ty) return tx < ty;
    return ordemId.value({x.TIPO, x.ID}) < ordemId.value({y.TIPO, y.ID});
  });
  QVector<R::Registro> registros;
  registros.reserve(entradas.size());
  for (int i : ordem) {
    const EntradaErro& e = entradas[i];
    registros.append({{QStringLiteral("SEQ"), e.SEQ},
                      {QStringLiteral("TIPO"), e.TIPO},
                      {QStringLiteral("ID"), e.ID},
                      {QStringLiteral("ERRO"), e.ERRO},
                      {QStringLiteral("SOLUCAO"), e.SOLUCAO}});
  }
  return registros;
}

}  // namespace

CabecalhoRelatorioErros CabecalhoErros(Tdm& dm, const QString& exercicio) {
  CabecalhoRelatorioErros c;
  c.exercicio = exercicio;
  c.nome = dm.Cliente(QStringLiteral("CLNT1"));
  c.endereco = dm.Cliente(QStringLiteral("ENDERE"));
  c.cnpj = dm.Cliente(QStringLiteral("CGC"));
  // The date is taken when the header is built, not when the pages are painted.
  c.data = QDate::currentDate();
  return c;
}

RelatorioBandas RelatorioErros(const ListaErros& erros, const CabecalhoRelatorioErros& c) {
  RelatorioBandas r;
  r.tituloDocumento = kTitulo;
  r.orientacao = QPageLayout::Portrait;
  r.tamanhoFonte = 9;

  // The 30 mm hold the installation lines, the title and the exercise line, with the rule at 28 mm
  // under them. The band repeats on every page.
  r.cabecalhoPagina.altura = 30;
  r.cabecalhoPagina.elementos = {
      R::Rotulo({0, 0, 140, 5}, c.nome.trimmed(), 10, true),
      R::Rotulo({0, 5, 140, 4.5}, c.endereco.trimmed(), 8),
      R::Rotulo({0, 9.5, 140, 4.5}, QStringLiteral("CNPJ: ") + c.cnpj.trimmed(), 8),
      R::Pagina({140, 0, 0, 5}, 8),
      R::Rotulo({140, 5, 0, 4.5}, c.data.toString(QStringLiteral("dd/MM/yyyy")), 8, false,
                Qt::AlignRight | Qt::AlignVCenter),
      R::Rotulo({0, 15, 0, 6.5}, kTitulo, 12, true, Qt::AlignCenter),
      R::Rotulo({0, 21.5, 0, 5}, QStringLiteral("Exercício: ") + c.exercicio, 9, false,
                Qt::AlignCenter),
      R::Linha(28, 0, 0, 0.4),
  };

  RelatorioBandas::Grupo tipo;
  tipo.chave = R::PorCampo(QStringLiteral("TIPO"));
  tipo.cabecalho.altura = 8;
  tipo.cabecalho.elementos = {
      R::Caixa({0, 1.5, 0, 6}, QColor(225, 225, 225)),
      R::Rotulo({1.5, 1.5, 14, 6}, QStringLiteral("Tipo:"), 9.5, true),
      R::Campo({15.5, 1.5, 0, 6}, QStringLiteral("TIPO"), 9.5, true),
  };
  tipo.rodape.altura = 3;
  tipo.rodape.elementos = {R::Linha(1.5, 0, 0, 0.2)};

  RelatorioBandas::Grupo id;
  id.chave = R::PorCampo(QStringLiteral("ID"));
  id.cabecalho.altura = 6;
  id.cabecalho.elementos = {
      R::Rotulo({4, 0.5, 10, 5}, QStringLiteral("ID:"), 9, true),
      R::Campo({14, 0.5, 0, 5}, QStringLiteral("ID"), 9),
  };
  // TIPO comes first as the outer group, so a change of tag also restarts the ID group even when
  // the same key appears under the next tag.
  r.grupos = {tipo, id};

  // A label and its field's text, wrapped in the space to the right of the label.
  auto detalhe = [](const QString& rotulo, const QString& campo, qreal altura) {
    RelatorioBandas::Banda banda;
    banda.altura = altura;
    // The band's height is only a minimum. The text wraps from 26 mm to the right margin and the
    // band grows with it, top-aligned so that a long message starts level with its label.
    RelatorioBandas::Elemento texto = R::Campo({26, 0.5, 0, 4.5}, campo);
    texto.quebra = true;
    texto.alinhamento = Qt::AlignLeft | Qt::AlignTop;
    banda.elementos = {R::Rotulo({8, 0.5, 18, 4.5}, rotulo, 0, true, Qt::AlignLeft | Qt::AlignTop), texto};
    return banda;
  };
  r.detalhe = {detalhe(QStringLiteral("Erro:"), QStringLiteral("ERRO"), 5),
               detalhe(QStringLiteral("Solução:"), QStringLiteral("SOLUCAO"), 6)};

  r.DefineRegistros(registrosAgrupados(erros));
  return r;
}

void ImprimeErrosPdf(const ListaErros& erros, Tdm& dm, const QString& exercicio,
                     const QString& pdf) {
  // GravaPdf throws std::runtime_error when the file cannot be written, and the exception goes on
  // to the caller.
  RelatorioErros(erros, CabecalhoErros(dm, exercicio)).GravaPdf(pdf);
}

void VisualizaErros(const ListaErros& erros, Tdm& dm, const QString& exercicio, QWidget* dono) {
  RelatorioErros(erros, CabecalhoErros(dm, exercicio)).Visualiza(dono);
}
