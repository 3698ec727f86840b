#pragma once
// The banded report renderer of the module's printed reports (the error list of an export run,
// the annexes): bands of texts and lines laid out on A4 pages with QPainter.
//
//   RelatorioBandas r;
//   r.cabecalhoPagina.altura = 20;
//   r.cabecalhoPagina.elementos = {RelatorioBandas::Rotulo({0, 0, 0, 6}, "TÍTULO", 12, true),
//                                  RelatorioBandas::Pagina({150, 0, 0, 5})};
//   r.grupos = {{RelatorioBandas::PorCampo("TIPO"), cabecalho, rodape}};
//   r.detalhe = {{5, {RelatorioBandas::Campo({0, 0, 120, 5}, "NOME"),
//                     RelatorioBandas::Dinheiro({120, 0, 0, 5}, "VALOR")}}};
//   r.DefineRegistros(registros);
//   r.GravaPdf("saida.pdf");     // or r.Visualiza(janela) for the preview on screen
//
// Bands, from the top of a page: page header (every page), title (first page only), for each
// record the headers of the groups that start there, the detail bands (kept on one page) and the
// footers of the groups that end there, the summary after the last record; the page footer at the bottom of every
// page. A group starts where its key (or the key of an outer group) changes from the previous
// record, so the records come already ordered by the groups. A group may start on a page of its
// own, or be kept on one page when it fits on one. A report without records prints the band
// `semRegistros` in place of its summary, when it has one.
//
// A band may carry a sub-report: records of its own, taken from the band's record, that go
// through the sub-report's title, groups, detail and summary right under the band and flow over
// the pages like the report's own records (a long list of appropriations under the text of an
// act, say).
//
// Positions and sizes are millimetres from the band's top-left corner, inside the page margins.
// An area of width 0 reaches the right margin. A wrapping text makes its band grow. Pages are
// laid out before they are painted, so every page knows the page count ("Página N de M").

#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

#include "platform/Decimal.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

class RelatorioBandas {
 public:
  using Registro = QHash<QString, QVariant>;

  // What a band's element knows while it is printed: the page, the record and the records the
  // band stands for (the group of a group band, all records in the title and the summary, the
  // page's records in the page header and footer).
  class Contexto {
   public:
    int pagina = 0;
    int paginas = 0;
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;
    Decimal soma(const QString& campo) const;
    int quantidade() const { return m_fim - m_inicio; }

   private:
    friend class RelatorioBandas;
    const QVector<Registro>* m_registros = nullptr;
    int m_registro = -1;  // the current record (-1: none)
    int m_inicio = 0, m_fim = 0;
  };
  using Conteudo = std::function<QString(const Contexto&)>;

  struct Elemento {
    enum class Tipo { Texto, Linha, Caixa };
    Tipo tipo = Tipo::Texto;
    QRectF area;            // mm; width 0: up to the right margin
    Conteudo conteudo;      // the text of a Texto element
    qreal tamanho = 0;      // font size in points; 0: the report's font size
    bool negrito = false;
    bool italico = false;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebra = false;    // word wrap; the band grows to fit the text
  bool corta = false;     // a text longer than its area ends in "…" (a column of a table)
    QColor fundo;           // background of the area (texts and boxes); invalid: none
    qreal espessura = 0.2;  // mm, lines and box borders
  };

  struct SubRelatorio;

  struct Banda {
    Banda(qreal altura_ = 0, QVector<Elemento> elementos_ = {},
          std::shared_ptr<const SubRelatorio> subrelatorio_ = {})
        : altura(altura_), elementos(std::move(elementos_)), subrelatorio(std::move(subrelatorio_)) {}
    qreal altura = 0;  // mm; at least this, more when a wrapping text needs it
    QVector<Elemento> elementos;
    // Printed right under the band's own elements.
    std::shared_ptr<const SubRelatorio> subrelatorio;
    bool temElementos() const { return altura > 0 || !elementos.isEmpty(); }
    bool existe() const { return temElementos() || subrelatorio; }
  };

  struct Grupo {
    std::function<QString(const Registro&)> chave;
    Banda cabecalho;
    Banda rodape;
    bool novaPagina = false;  // the group starts on a new page (unless the page is still empty)
    bool juntos = false;      // the group goes to the next page when it fits there and not here
  };

  struct SubRelatorio {
    // The sub-report's records, from the context of the band that holds it.
    std::function<QVector<Registro>(const Contexto&)> registros;
    Banda titulo;  // before the first record
    QVector<Grupo> grupos;
    QVector<Banda> detalhe;
    Banda sumario;  // after the last record
    bool imprimeSemRegistros = false;  // title and summary also when there is no record
  };

  QPageSize::PageSizeId papel = QPageSize::A4;
  QPageLayout::Orientation orientacao = QPageLayout::Portrait;
  QMarginsF margens{10, 10, 10, 10};  // mm
  QString fonte;                      // font family; empty: the application's font
  qreal tamanhoFonte = 9;             // points
  QString tituloDocumento;

  Banda cabecalhoPagina;
  Banda titulo;
  QVector<Grupo> grupos;    // the outermost first
  QVector<Banda> detalhe;   // printed for each record, one under the other
  Banda sumario;
  Banda semRegistros;       // printed in place of the summary when there is no record
  Banda rodapePagina;

  void DefineRegistros(QVector<Registro> registros) { m_registros = std::move(registros); }
  const QVector<Registro>& registros() const { return m_registros; }

  // The report's paper, orientation and margins.
  QPageLayout LayoutPagina() const;
  // The printable width, in millimetres.
  qreal LarguraUtil() const;

  // Lays the report out on the device (which must be set to LayoutPagina()) and paints every page.
  // Returns the page count.
  int Desenha(QPagedPaintDevice& dispositivo);
  // Writes the report as a PDF file; the file is replaced only when it was written whole. Throws
  // std::runtime_error when it cannot be written.
  void GravaPdf(const QString& arquivo);
  // The print preview on screen, from which the report can be printed or printed to a file.
  void Visualiza(QWidget* dono);

  // Elements.
  static Elemento Rotulo(const QRectF& area, const QString& texto, qreal tamanho = 0,
                         bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
  static Elemento Texto(const QRectF& area, Conteudo conteudo, qreal tamanho = 0, bool negrito = false,
                        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
  static Elemento Campo(const QRectF& area, const QString& campo, qreal tamanho = 0, bool negrito = false,
                        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
  // A field's amount as "#,0.00" in the regional format, aligned to the right; blank when the
  // field is null.
  static Elemento Dinheiro(const QRectF& area, const QString& campo, qreal tamanho = 0, bool negrito = false);
  // The sum of a field's amounts over the band's records, as "#,0.00".
  static Elemento Soma(const QRectF& area, const QString& campo, qreal tamanho = 0, bool negrito = true);
  // "Página N de M".
  static Elemento Pagina(const QRectF& area, qreal tamanho = 0,
                         Qt::Alignment alinhamento = Qt::AlignRight | Qt::AlignVCenter);
  static Elemento Linha(qreal y, qreal x0 = 0, qreal x1 = 0, qreal espessura = 0.2);
  static Elemento Caixa(const QRectF& area, const QColor& fundo, qreal espessura = 0);
  // A group key: the field's text.
  static std::function<QString(const Registro&)> PorCampo(const QString& campo);

 private:
  struct Colocacao {
    const Banda* banda;
    qreal y;       // mm from the top of the printable area
    qreal altura;  // mm
    Contexto contexto;
    bool registro = false;  // a detail band
  };
  struct Medida;
  struct Secao;

  QVector<QVector<Colocacao>> Paginacao(const Medida& medida);
  qreal AlturaBanda(const Banda& banda, const Contexto& contexto, const Medida& medida) const;
  void DesenhaBanda(QPainter& p, const Colocacao& c, const Medida& medida) const;
  QRectF Area(const Elemento& e, qreal yBanda, qreal alturaBanda, const Medida& medida) const;

  QVector<Registro> m_registros;
  std::deque<QVector<Registro>> m_registrosSub;  // the sub-reports' records of the last layout
};
