/*
 * A banded report engine: it lays out bands of elements (page header and footer, title, group
 * headers and footers, details, summary, sub-reports and a no-records band) onto pages in
 * millimetres, then paints them on a paged device. Elements hold closures that read a Contexto,
 * which gives the current record and the record range that sums cover. Paginacao places the bands,
 * and Desenha paginates again on each call before painting, filling in the page numbers and the
 * records of each page; GravaPdf and Visualiza both go through Desenha. Medida converts
 * millimetres and fonts for the device, and m_registrosSub keeps the sub-reports' records that the
 * placed contexts point at until painting ends.
 */
#include "reports/ui/RelatorioBandas.h"

#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <stdexcept>

#include "platform/ComoDecimal.h"
#include "platform/GravacaoSegura.h"
#include "base/Regional.h"

namespace {

// Shared by Contexto::texto, Dinheiro and Soma, so every amount prints the same way.
const QString kMascaraDinheiro = QStringLiteral("#,0.00");

// The system's texts break lines with a carriage return.
QString linhasDoTexto(QString t) {
  // Pairs go first, so "A\r\nB" gives one break ("A\nB") and not two; a lone carriage return is
  // handled next.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  return t;
}

}  // namespace

// How millimetres and fonts map onto the device being painted.
struct RelatorioBandas::Medida {
  const QPaintDevice* dispositivo;
  // Taken from the vertical DPI and used for both axes: 1200 dpi gives about 47.24 px per mm.
  qreal pxPorMm;
  qreal largura;  // mm, printable area
  qreal altura;   // mm, printable area
  QString familia;
  qreal tamanho;

  // The family is always the report's; the element's size wins only when it is above 0.
  QFont fonte(const Elemento& e) const {
    QFont f(familia);
    f.setPointSizeF(e.tamanho > 0 ? e.tamanho : tamanho);
    f.setBold(e.negrito);
    f.setItalic(e.italico);
    return f;
  }
  qreal px(qreal mm) const { return mm * pxPorMm; }
  QRectF px(const QRectF& mm) const {
    return QRectF(px(mm.x()), px(mm.y()), px(mm.width()), px(mm.height()));
  }
};

// ---- Context -------------------------------------------------------------------------------

QVariant RelatorioBandas::Contexto::valor(const QString& campo) const {
  // Row -1, which Paginacao uses for empty lists, and any out-of-range row give a null value and
  // so a blank text.
  if (!m_registros || m_registro < 0 || m_registro >= m_registros->size()) return {};
  return m_registros->at(m_registro).value(campo);
}

QString RelatorioBandas::Contexto::texto(const QString& campo) const {
  const QVariant v = valor(campo);
  // Decimals print as money and dates as dd/MM/yyyy; anything else prints as its plain text.
  if (v.userType() == qMetaTypeId<Decimal>()) return FormataNumero(kMascaraDinheiro, v.value<Decimal>());
  if (v.userType() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return v.toString();
}

Decimal RelatorioBandas::Contexto::soma(const QString& campo) const {
  Decimal total(0, 2);
  if (!m_registros) return total;
  // Sums the half-open range [m_inicio, m_fim), clipped to the list: a group of rows 3 to 5 has
  // m_inicio 3 and m_fim 6.
  for (int i = m_inicio; i < m_fim && i < m_registros->size(); ++i)
    total += ComoDecimal(m_registros->at(i).value(campo));
  return total;
}

// ---- Elements ------------------------------------------------------------------------------

RelatorioBandas::Elemento RelatorioBandas::Texto(const QRectF& area, Conteudo conteudo, qreal tamanho,
                                                 bool negrito, Qt::Alignment alinhamento) {
  Elemento e;
  e.area = area;
  e.conteudo = std::move(conteudo);
  e.tamanho = tamanho;
  e.negrito = negrito;
  e.alinhamento = alinhamento;
  return e;
}

RelatorioBandas::Elemento RelatorioBandas::Rotulo(const QRectF& area, const QString& texto,
                                                  qreal tamanho, bool negrito,
                                                  Qt::Alignment alinhamento) {
  return Texto(area, [texto](const Contexto&) { return texto; }, tamanho, negrito, alinhamento);
}

RelatorioBandas::Elemento RelatorioBandas::Campo(const QRectF& area, const QString& campo,
                                                 qreal tamanho, bool negrito,
                                                 Qt::Alignment alinhamento) {
  return Texto(area, [campo](const Contexto& c) { return c.texto(campo); }, tamanho, negrito,
               alinhamento);
}

RelatorioBandas::Elemento RelatorioBandas::Dinheiro(const QRectF& area, const QString& campo,
                                                    qreal tamanho, bool negrito) {
  // Unlike Campo, this converts any value through ComoDecimal, while a null still prints blank.
  return Texto(
      area,
      [campo](const Contexto& c) {
        const QVariant v = c.valor(campo);
        return v.isNull() ? QString() : FormataNumero(kMascaraDinheiro, ComoDecimal(v));
      },
      tamanho, negrito, Qt::AlignRight | Qt::AlignVCenter);
}

RelatorioBandas::Elemento RelatorioBandas::Soma(const QRectF& area, const QString& campo,
                                                qreal tamanho, bool negrito) {
  return Texto(
      area, [campo](const Contexto& c) { return FormataNumero(kMascaraDinheiro, c.soma(campo)); },
      tamanho, negrito, Qt::AlignRight | Qt::AlignVCenter);
}

RelatorioBandas::Elemento RelatorioBandas::Pagina(const QRectF& area, qreal tamanho,
                                                  Qt::Alignment alinhamento) {
  return Texto(
      area,
      [](const Contexto& c) {
        // pagina and paginas are filled by Desenha only after the whole pagination, so the total
        // is known on every page.
        return QStringLiteral("Página %1 de %2").arg(c.pagina).arg(c.paginas);
      },
      tamanho, false, alinhamento);
}

RelatorioBandas::Elemento RelatorioBandas::Linha(qreal y, qreal x0, qreal x1, qreal espessura) {
  Elemento e;
  e.tipo = Elemento::Tipo::Linha;
  // Height 0; a width of 0 makes Area stretch it to the printable right edge.
  e.area = QRectF(x0, y, x1 > x0 ? x1 - x0 : 0, 0);
  e.espessura = espessura;
  return e;
}

RelatorioBandas::Elemento RelatorioBandas::Caixa(const QRectF& area, const QColor& fundo,
                                                 qreal espessura) {
  Elemento e;
  e.tipo = Elemento::Tipo::Caixa;
  e.area = area;
  e.fundo = fundo;
  e.espessura = espessura;
  return e;
}

std::function<QString(const RelatorioBandas::Registro&)> RelatorioBandas::PorCampo(const QString& campo) {
  // A group key that reads one field as text, for Grupo::chave.
  return [campo](const Registro& r) { return r.value(campo).toString(); };
}

// ---- Layout --------------------------------------------------------------------------------

QPageLayout RelatorioBandas::LayoutPagina() const {
  // Paper, orientation and margins, all in millimetres; the device's printable area is what lies
  // within the margins.
  return QPageLayout(QPageSize(papel), orientacao, margens, QPageLayout::Millimeter);
}

qreal RelatorioBandas::LarguraUtil() const {
  return LayoutPagina().paintRect(QPageLayout::Millimeter).width();
}

QRectF RelatorioBandas::Area(const Elemento& e, qreal yBanda, qreal alturaBanda,
                             const Medida& m) const {
  // A width of 0 runs to the right edge of the printable area. A height of 0, or any wrapping
  // element, stretches to the band's bottom: in a 20 mm band, an element at y 5 with height 0 gets
  // 15 mm.
  const qreal largura = e.area.width() > 0 ? e.area.width() : m.largura - e.area.x();
  qreal altura = e.area.height();
  if (altura <= 0 || e.quebra) altura = qMax(altura, alturaBanda - e.area.y());
  return QRectF(e.area.x(), yBanda + e.area.y(), largura, altura);
}

qreal RelatorioBandas::AlturaBanda(const Banda& banda, const Contexto& contexto,
                                   const Medida& m) const {
  // The declared height is the minimum; each element's bottom can push it further.
  qreal altura = banda.altura;
  for (const Elemento& e : banda.elementos) {
    qreal fim = e.area.y() + e.area.height();
    if (e.tipo == Elemento::Tipo::Texto && e.quebra && e.conteudo) {
      const QRectF area = Area(e, 0, 0, m);
      const QFontMetricsF fm(m.fonte(e), m.dispositivo);
      // The huge height keeps the measurement from being clipped. Example: an element at 4 mm
      // whose wrapped text measures 120 px at 11.8 px/mm (about 10.2 mm) makes the band at least
      // 14.2 mm tall.
      const QRectF r = fm.boundingRect(QRectF(0, 0, m.px(area.width()), 1e9),
                                       int(e.alinhamento) | Qt::TextWordWrap,
                                       linhasDoTexto(e.conteudo(contexto)));
      fim = qMax(fim, e.area.y() + r.height() / m.pxPorMm);
    }
    altura = qMax(altura, fim);
  }
  return altura;
}

// The bands a list of records goes through: the report's own, or a sub-report's.
struct RelatorioBandas::Secao {
  const Banda* titulo;
  const QVector<Grupo>* grupos;
  const QVector<Banda>* detalhe;
  const Banda* sumario;
  const Banda* semRegistros;  // the report's only
  bool principal;             // the report's own records (the page bands see them)
  bool imprimeSemRegistros;
};

QVector<QVector<RelatorioBandas::Colocacao>> RelatorioBandas::Paginacao(const Medida& m) {
  // Cleared on each pagination; the contexts placed below point into it, so it must not change
  // until painting is over.
  m_registrosSub.clear();
  QVector<QVector<Colocacao>> paginas;
  const int n = int(m_registros.size());

  auto contexto = [](const QVector<Registro>& registros, int registro, int inicio, int fim) {
    Contexto c;
    c.m_registros = &registros;
    c.m_registro = registro;
    c.m_inicio = inicio;
    c.m_fim = fim;
    return c;
  };
  // Page headers and footers are measured with the whole report's range; Desenha later points them
  // at the page's records.
  const Contexto doRelatorio = contexto(m_registros, n > 0 ? 0 : -1, 0, n);
  const qreal alturaRodape = rodapePagina.existe() ? AlturaBanda(rodapePagina, doRelatorio, m) : 0;
  const qreal alturaCabecalho = cabecalhoPagina.existe() ? AlturaBanda(cabecalhoPagina, doRelatorio, m) : 0;
  // Room for the page footer, which Desenha paints at the bottom of the page, is kept free.
  const qreal limite = m.altura - alturaRodape;

  qreal y = 0;
  // Pages break only once they hold more than the page header, so a band taller than a page is
  // placed anyway instead of opening empty pages forever.
  bool temConteudo = false;
  auto novaPagina = [&] {
    paginas.append(QVector<Colocacao>());
    y = 0;
    temConteudo = false;
    if (cabecalhoPagina.existe()) {
      const qreal h = AlturaBanda(cabecalhoPagina, doRelatorio, m);
      paginas.last().append(Colocacao{&cabecalhoPagina, y, h, doRelatorio});
      y += h;
    }
  };

  // Declared ahead because `coloca` and `colocaSecao` call each other for sub-reports.
  std::function<void(const Secao&, const QVector<Registro>&)> colocaSecao;
  auto coloca = [&](const Banda& banda, const Contexto& c, bool registro) {
    // A band without elements takes no space, but its sub-report still runs. `registro` marks
    // details of the report's own records, so Desenha can find each page's first and last record.
    if (banda.temElementos()) {
      const qreal h = AlturaBanda(banda, c, m);
      if (temConteudo && y + h > limite) novaPagina();
      paginas.last().append(Colocacao{&banda, y, h, c, registro});
      y += h;
      temConteudo = true;
    }
    if (banda.subrelatorio && banda.subrelatorio->registros) {
      const SubRelatorio& sub = *banda.subrelatorio;
      // The sub-report's records come from the context of the band that holds it; as a sub-report
      // section it has no no-records band and does not feed the page bands.
      m_registrosSub.push_back(sub.registros(c));
      colocaSecao({&sub.titulo, &sub.grupos, &sub.detalhe, &sub.sumario, nullptr, false, sub.imprimeSemRegistros},
                  m_registrosSub.back());
    }
  };

  colocaSecao = [&](const Secao& s, const QVector<Registro>& registros) {
    const int total = int(registros.size());
    const QVector<Grupo>& grupos = *s.grupos;
    const int G = int(grupos.size());
    const Contexto todos = contexto(registros, total > 0 ? 0 : -1, 0, total);
    // The report prints its title and the no-records band, or its summary when it has none; a
    // sub-report prints nothing.
    if (total == 0 && !s.imprimeSemRegistros) {
      if (s.titulo && s.principal) coloca(*s.titulo, todos, false);
      if (s.semRegistros && s.semRegistros->existe()) coloca(*s.semRegistros, todos, false);
      else if (s.principal) coloca(*s.sumario, todos, false);
      return;
    }
    coloca(*s.titulo, todos, false);

    // A group without a key gives the same empty key to every record, so it never breaks.
    auto chave = [&](int g, int i) { return grupos[g].chave ? grupos[g].chave(registros[i]) : QString(); };
    // A level matches only when every outer level matches too: keys (A, x) and (B, x) differ at
    // level 1 because level 0 differs.
    auto mesmoGrupo = [&](int g, int a, int b) {
      for (int k = 0; k <= g; ++k)
        if (chave(k, a) != chave(k, b)) return false;
      return true;
    };
    // Exclusive end: level-0 keys A, A, B from row 0 give 2.
    auto fimDoGrupo = [&](int g, int i) {
      int fim = i + 1;
      while (fim < total && mesmoGrupo(g, i, fim)) ++fim;
      return fim;
    };
    // The height of a group's own bands from its header to its footer (sub-reports left out).
    auto alturaDoGrupo = [&](int g, int inicio, int fim) {
      qreal h = 0;
      for (int r = inicio; r < fim; ++r) {
        for (int k = g; k < G; ++k)
          if (r == inicio || !mesmoGrupo(k, r - 1, r))
            h += AlturaBanda(grupos[k].cabecalho, contexto(registros, r, r, fimDoGrupo(k, r)), m);
        for (const Banda& b : *s.detalhe) h += AlturaBanda(b, contexto(registros, r, r, r + 1), m);
        for (int k = G - 1; k >= g; --k)
          if (r == fim - 1 || !mesmoGrupo(k, r, r + 1))
            h += AlturaBanda(grupos[k].rodape, contexto(registros, r, r, r + 1), m);
      }
      return h;
    };

    QVector<int> inicioGrupo(G, 0);
    for (int i = 0; i < total; ++i) {
      // `quebra` is the outermost level whose key changes at this row; G means no group starts
      // here, and row 0 starts every level.
      int quebra = G;
      for (int g = 0; g < G; ++g)
        if (i == 0 || chave(g, i) != chave(g, i - 1)) {
          quebra = g;
          break;
        }
      QVector<Contexto> cabecalhos;
      for (int g = quebra; g < G; ++g) {
        const int fim = fimDoGrupo(g, i);
        inicioGrupo[g] = i;
        cabecalhos << contexto(registros, i, i, fim);
        if (!temConteudo) continue;
        if (grupos[g].novaPagina) {
          novaPagina();
        } else if (grupos[g].juntos) {
          const qreal h = alturaDoGrupo(g, i, fim);
          if (y + h > limite && h <= limite - alturaCabecalho) novaPagina();
        }
      }
      // Headers of the groups that start here, kept on one page with the first detail.
      const Contexto doRegistro = contexto(registros, i, i, i + 1);
      qreal juntos = 0;
      for (const Banda& b : *s.detalhe)
        if (b.temElementos()) juntos += AlturaBanda(b, doRegistro, m);
      for (int g = quebra; g < G; ++g)
        if (grupos[g].cabecalho.temElementos()) juntos += AlturaBanda(grupos[g].cabecalho, cabecalhos[g - quebra], m);
      // Sub-reports are not counted in this height.
      if (temConteudo && y + juntos > limite) novaPagina();
      for (int g = quebra; g < G; ++g) coloca(grupos[g].cabecalho, cabecalhos[g - quebra], false);
      for (const Banda& b : *s.detalhe) coloca(b, doRegistro, s.principal);
      // Footers of the groups that end here, the innermost first.
      for (int g = G - 1; g >= 0; --g)
        if (i == total - 1 || !mesmoGrupo(g, i, i + 1))
          coloca(grupos[g].rodape, contexto(registros, i, inicioGrupo[g], i + 1), false);
    }
    // The summary covers every row and stands on the last one, or on -1 when there are none.
    coloca(*s.sumario, contexto(registros, total > 0 ? total - 1 : -1, 0, total), false);
  };

  // Opens the first page before anything is placed, so `paginas.last()` is always valid.
  novaPagina();
  colocaSecao({&titulo, &grupos, &detalhe, &sumario, &semRegistros, true, false}, m_registros);
  return paginas;
}

// ---- Painting ------------------------------------------------------------------------------

void RelatorioBandas::DesenhaBanda(QPainter& p, const Colocacao& c, const Medida& m) const {
  for (const Elemento& e : c.banda->elementos) {
    // Element positions are relative to the band's place on the page, in millimetres, and become
    // pixels only here.
    const QRectF area = m.px(Area(e, c.y, c.altura, m));
    switch (e.tipo) {
      case Elemento::Tipo::Linha: {
        p.setPen(QPen(Qt::black, m.px(e.espessura)));
        // A line is drawn along the top edge of its area.
        p.drawLine(QPointF(area.left(), area.top()), QPointF(area.right(), area.top()));
        break;
      }
      case Elemento::Tipo::Caixa: {
        if (e.fundo.isValid()) p.fillRect(area, e.fundo);
        if (e.espessura > 0) {
          p.setPen(QPen(Qt::black, m.px(e.espessura)));
          p.setBrush(Qt::NoBrush);
          p.drawRect(area);
        }
        break;
      }
      case Elemento::Tipo::Texto: {
        // The background is filled even when the element has no content.
        if (e.fundo.isValid()) p.fillRect(area, e.fundo);
        if (!e.conteudo) break;
        p.setPen(Qt::black);
        p.setFont(m.fonte(e));
        QString texto = linhasDoTexto(e.conteudo(c.contexto));
        // Only single-line text is cut with an ellipsis; wrapped text relies on AlturaBanda having
        // grown the band.
        if (e.corta && !e.quebra) texto = QFontMetricsF(p.font(), p.device()).elidedText(texto, Qt::ElideRight, area.width());
        p.drawText(area, int(e.alinhamento) | (e.quebra ? Qt::TextWordWrap : Qt::TextSingleLine), texto);
        break;
      }
    }
  }
}

int RelatorioBandas::Desenha(QPagedPaintDevice& dispositivo) {
  QPainter p;
  if (!p.begin(&dispositivo)) throw std::runtime_error("Não foi possível iniciar a impressão do relatório.");
  // Width and height start at 0 and are set just below from the device's size.
  Medida m{&dispositivo,
           dispositivo.logicalDpiY() / 25.4,
           0,
           0,
           fonte.isEmpty() ? QGuiApplication::font().family() : fonte,
           tamanhoFonte};
  m.largura = dispositivo.width() / m.pxPorMm;
  m.altura = dispositivo.height() / m.pxPorMm;

  QVector<QVector<Colocacao>> paginas = Paginacao(m);
  const int total = int(paginas.size());
  for (int k = 0; k < total; ++k) {
    // A new page comes only between pages, never before the first.
    if (k > 0) dispositivo.newPage();
    // The page bands see the records printed on their page.
    int primeiro = -1, ultimo = -1;
    for (const Colocacao& c : paginas[k])
      if (c.registro) {
        if (primeiro < 0) primeiro = c.contexto.m_registro;
        ultimo = c.contexto.m_registro;
      }
    // Taken by copy, so setting page numbers and ranges does not change the pagination.
    for (Colocacao c : paginas[k]) {
      c.contexto.pagina = k + 1;
      c.contexto.paginas = total;
      // The page header shows the page's own records; on a page without records it keeps the
      // report's range.
      if (c.banda == &cabecalhoPagina && primeiro >= 0) {
        c.contexto.m_registro = primeiro;
        c.contexto.m_inicio = primeiro;
        c.contexto.m_fim = ultimo + 1;
      }
      DesenhaBanda(p, c, m);
    }
    if (rodapePagina.existe()) {
      Contexto ctx;
      ctx.m_registros = &m_registros;
      ctx.m_registro = primeiro;
      // With no records on the page the range is empty, so sums in the footer print 0,00.
      ctx.m_inicio = primeiro < 0 ? 0 : primeiro;
      ctx.m_fim = primeiro < 0 ? 0 : ultimo + 1;
      ctx.pagina = k + 1;
      ctx.paginas = total;
      const qreal h = AlturaBanda(rodapePagina, ctx, m);
      // The footer's height is measured now with the page's context and placed up from the bottom
      // of the printable area.
      DesenhaBanda(p, {&rodapePagina, m.altura - h, h, ctx}, m);
    }
  }
  p.end();
  return total;
}

void RelatorioBandas::GravaPdf(const QString& arquivo) {
  // Drawn in memory, then written whole: a failed write (a full disk) leaves no broken PDF and
  // an earlier file of that name as it was.
  QBuffer memoria;
  memoria.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&memoria);
    pdf.setPageLayout(LayoutPagina());
    pdf.setTitle(tituloDocumento);
    pdf.setCreator(QStringLiteral("TCE-PB"));
    Desenha(pdf);
  }
  GravaArquivo(arquivo, memoria.data());
}

void RelatorioBandas::Visualiza(QWidget* dono) {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageLayout(LayoutPagina());
  impressora.setDocName(tituloDocumento);
  QPrintPreviewDialog previa(&impressora, dono);
  previa.setWindowTitle(tituloDocumento);
  // The preview asks for painting whenever it needs, and each request paginates again; the modal
  // exec keeps `this` alive meanwhile.
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested,
                   [this](QPrinter* p) { Desenha(*p); });
  // The whole screen also where no window manager maximises it.
  if (const QScreen* tela = dono && dono->screen() ? dono->screen() : QGuiApplication::primaryScreen())
    previa.resize(tela->availableGeometry().size());
  previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
  previa.exec();
}
