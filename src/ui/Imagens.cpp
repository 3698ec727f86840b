/*
 * Draws the module's pictures with QPainter paths rather than loading image files. Each figure is
 * described in a 100 x 100 box; Desenho scales that box to the requested side and device pixel
 * ratio, and Icone builds a multi-size QIcon from several Desenho calls. Most helpers change the
 * pen and brush without restoring them, so each drawing step sets its own first. Logo puts the
 * emblem beside two lines of text sized from the requested height.
 */
#include "ui/Imagens.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/Estilo.h"

namespace Imagens {
namespace {

// Every figure is drawn in a 100 x 100 box.

QLinearGradient vertical(qreal topo, qreal base, const QColor& claro, const QColor& escuro) {
  // Vertical gradient in the figure's own coordinates, claro at topo and escuro at base.
  QLinearGradient g(0, topo, 0, base);
  g.setColorAt(0, claro);
  g.setColorAt(1, escuro);
  return g;
}

QPen caneta(const QColor& cor, qreal largura) {
  return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void seta(QPainter& p, QPointF de, QPointF ate, const QColor& cor, qreal largura) {
  p.setPen(caneta(cor, largura));
  p.drawLine(de, ate);
  // The head strokes run back along the shaft (angle + pi), opened 0.6 radians either way and 2.2
  // pen widths long; width 6 gives 13.2, and for the downward arrow ending at 72, 84 they point
  // up-left and up-right.
  const qreal angulo = std::atan2(ate.y() - de.y(), ate.x() - de.x());
  const qreal ponta = largura * 2.2;
  for (qreal lado : {-1.0, 1.0}) {
    const qreal a = angulo + M_PI + lado * 0.6;
    p.drawLine(ate, ate + QPointF(std::cos(a) * ponta, std::sin(a) * ponta));
  }
}

// A page whose top right corner is cut by 30% of its width and filled light blue as a fold, with
// linhas grey lines below it, each odd-numbered one 8 shorter.
void folha(QPainter& p, const QRectF& r, int linhas) {
  p.setPen(caneta(Estilo::kAzul, 3.5));
  p.setBrush(vertical(r.top(), r.bottom(), Qt::white, QColor(0xee, 0xf3, 0xf9)));
  const qreal dobra = r.width() * 0.3;
  QPainterPath pagina;
  pagina.moveTo(r.topLeft());
  pagina.lineTo(r.right() - dobra, r.top());
  pagina.lineTo(r.right(), r.top() + dobra);
  pagina.lineTo(r.bottomRight());
  pagina.lineTo(r.bottomLeft());
  pagina.closeSubpath();
  p.drawPath(pagina);
  QPainterPath canto;
  canto.moveTo(r.right() - dobra, r.top());
  canto.lineTo(r.right() - dobra, r.top() + dobra);
  canto.lineTo(r.right(), r.top() + dobra);
  canto.closeSubpath();
  p.setBrush(Estilo::kAzulClaro);
  p.drawPath(canto);
  p.setPen(caneta(QColor(0x8a, 0xa0, 0xb8), 4.5));
  // qMax keeps a zero line count from dividing by zero; for the 58 x 82 page the fold is 17.4 and
  // the spacing (82 - 17.4 - 14) / 4 = 12.65.
  const qreal passo = (r.height() - dobra - 14) / qMax(1, linhas);
  for (int i = 0; i < linhas; ++i) {
    const qreal y = r.top() + dobra + 8 + i * passo;
    p.drawLine(QPointF(r.left() + 9, y), QPointF(r.right() - 9 - (i % 2) * 8, y));
  }
}

// A disc with a white rim, shaded from a lighter tone of cor at the top to cor at the bottom.
void selo(QPainter& p, QPointF centro, qreal raio, const QColor& cor) {
  p.setPen(caneta(Qt::white, 3.5));
  p.setBrush(vertical(centro.y() - raio, centro.y() + raio, cor.lighter(125), cor));
  p.drawEllipse(centro, raio, raio);
}

// The back with its tab is drawn first, then the front panel over it, wider at the top than at the
// bottom.
void pasta(QPainter& p) {
  const QColor borda(0xb5, 0x82, 0x1c);
  p.setPen(caneta(borda, 3));
  p.setBrush(QColor(0xe8, 0xb3, 0x3a));
  QPainterPath fundo;
  fundo.moveTo(8, 26);
  fundo.lineTo(8, 18);
  fundo.quadTo(8, 14, 12, 14);
  fundo.lineTo(36, 14);
  fundo.lineTo(44, 22);
  fundo.lineTo(88, 22);
  fundo.quadTo(92, 22, 92, 26);
  fundo.lineTo(92, 80);
  fundo.lineTo(8, 80);
  fundo.closeSubpath();
  p.drawPath(fundo);
  p.setBrush(vertical(32, 84, QColor(0xfb, 0xdf, 0x82), QColor(0xec, 0xb8, 0x45)));
  QPainterPath frente;
  frente.moveTo(4, 36);
  frente.quadTo(4, 32, 8, 32);
  frente.lineTo(92, 32);
  frente.quadTo(96, 32, 96, 36);
  frente.lineTo(92, 84);
  frente.lineTo(8, 84);
  frente.closeSubpath();
  p.drawPath(frente);
}

// A folder with a round seal at its lower right, and white strokes on the seal.
void pastaComSelo(QPainter& p, const QColor& cor, std::initializer_list<QLineF> tracos) {
  pasta(p);
  selo(p, QPointF(74, 72), 21, cor);
  p.setPen(caneta(Qt::white, 6));
  for (const QLineF& t : tracos) p.drawLine(t);
}

// Unlike the other helpers it maps its own 100 x 100 drawing onto r and restores the painter
// afterwards, which lets Logo place it in any square.
void emblema(QPainter& p, const QRectF& r) {
  p.save();
  p.translate(r.topLeft());
  p.scale(r.width() / 100.0, r.height() / 100.0);
  QPainterPath escudo;
  escudo.moveTo(12, 8);
  escudo.lineTo(88, 8);
  escudo.lineTo(88, 50);
  escudo.cubicTo(88, 74, 68, 88, 50, 96);
  escudo.cubicTo(32, 88, 12, 74, 12, 50);
  escudo.closeSubpath();
  p.setPen(caneta(Estilo::kDourado, 5));
  p.setBrush(vertical(8, 96, Estilo::kAzul.lighter(120), Estilo::kAzulEscuro));
  p.drawPath(escudo);
  // Three columns, the court's building, over a base line.
  p.setPen(Qt::NoPen);
  p.setBrush(Estilo::kDourado);
  QPainterPath frontao;
  frontao.moveTo(26, 34);
  frontao.lineTo(50, 20);
  frontao.lineTo(74, 34);
  frontao.closeSubpath();
  p.drawPath(frontao);
  p.setBrush(Qt::white);
  for (qreal x : {30.0, 45.0, 60.0}) p.drawRoundedRect(QRectF(x, 38, 10, 28), 2, 2);
  p.setBrush(Estilo::kDourado);
  p.drawRoundedRect(QRectF(24, 68, 52, 7), 2, 2);
  p.restore();
}

// One case per Figura, each drawing in the 100 x 100 box that the caller has already scaled.
void desenha(QPainter& p, Figura f) {
  switch (f) {
    case Figura::GerarArquivos:
      folha(p, QRectF(14, 6, 58, 82), 4);
      selo(p, QPointF(72, 72), 21, Estilo::kVerde);
      seta(p, QPointF(72, 60), QPointF(72, 84), Qt::white, 6);
      break;
    // Two rounded cards, blue at top left and gold at bottom right, joined by two bent arrows
    // pointing opposite ways.
    case Figura::Relacionamentos:
      p.setPen(Qt::NoPen);
      p.setBrush(vertical(8, 40, Estilo::kAzul.lighter(130), Estilo::kAzul));
      p.drawRoundedRect(QRectF(4, 8, 48, 32), 7, 7);
      p.setBrush(vertical(60, 92, Estilo::kDourado.lighter(115), Estilo::kDourado.darker(110)));
      p.drawRoundedRect(QRectF(48, 60, 48, 32), 7, 7);
      p.setPen(caneta(Qt::white, 4));
      p.drawLine(QPointF(13, 20), QPointF(42, 20));
      p.drawLine(QPointF(13, 29), QPointF(34, 29));
      p.drawLine(QPointF(57, 72), QPointF(86, 72));
      p.drawLine(QPointF(57, 81), QPointF(78, 81));
      p.setPen(caneta(Estilo::kAzulEscuro, 5));
      // Each bent arrow is a plain upright line followed by a horizontal seta that carries the
      // head.
      p.drawLine(QPointF(22, 46), QPointF(22, 76));
      seta(p, QPointF(22, 76), QPointF(40, 76), Estilo::kAzulEscuro, 5);
      p.drawLine(QPointF(78, 54), QPointF(78, 24));
      seta(p, QPointF(78, 24), QPointF(60, 24), Estilo::kAzulEscuro, 5);
      break;
    case Figura::Cadastros:
      p.setPen(caneta(Estilo::kAzul, 3.5));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(16, 10, 72, 56), 6, 6);
      p.setBrush(vertical(26, 92, Qt::white, QColor(0xee, 0xf3, 0xf9)));
      p.drawRoundedRect(QRectF(8, 26, 80, 64), 6, 6);
      p.setPen(Qt::NoPen);
      p.setBrush(Estilo::kAzul);
      p.drawRoundedRect(QRectF(16, 36, 22, 22), 4, 4);
      p.setPen(caneta(QColor(0x8a, 0xa0, 0xb8), 4.5));
      p.drawLine(QPointF(46, 40), QPointF(78, 40));
      p.drawLine(QPointF(46, 52), QPointF(70, 52));
      p.drawLine(QPointF(16, 70), QPointF(78, 70));
      p.drawLine(QPointF(16, 80), QPointF(60, 80));
      break;
    // Head and shoulders with a gold seal carrying a check mark.
    case Figura::Ordenadores: {
      p.setPen(Qt::NoPen);
      p.setBrush(vertical(10, 94, Estilo::kAzul.lighter(130), Estilo::kAzul));
      p.drawEllipse(QPointF(44, 30), 18, 18);
      QPainterPath corpo;
      corpo.moveTo(10, 92);
      corpo.cubicTo(10, 62, 26, 52, 44, 52);
      corpo.cubicTo(62, 52, 78, 62, 78, 92);
      corpo.closeSubpath();
      p.drawPath(corpo);
      selo(p, QPointF(76, 70), 17, Estilo::kDourado);
      p.setPen(caneta(Qt::white, 5));
      p.drawLine(QPointF(68, 70), QPointF(74, 76));
      p.drawLine(QPointF(74, 76), QPointF(85, 64));
      break;
    }
    case Figura::Utilitarios: {
      p.save();
      // Moved to the centre so each tooth rotates about the gear's middle.
      p.translate(50, 50);
      p.setPen(caneta(QColor(0x3d, 0x4f, 0x63), 3));
      p.setBrush(vertical(-46, 46, QColor(0x9d, 0xae, 0xc2), QColor(0x5a, 0x6f, 0x86)));
      QPainterPath engrenagem;
      // Eight rounded teeth, one every 45 degrees, merge with the rim disc into one path; the hole
      // is then cut out so the centre stays transparent.
      for (int i = 0; i < 8; ++i) {
        QPainterPath dente;
        dente.addRoundedRect(QRectF(-8, -46, 16, 20), 3, 3);
        engrenagem = engrenagem.united(QTransform().rotate(i * 45).map(dente));
      }
      QPainterPath coroa;
      coroa.addEllipse(QPointF(0, 0), 33, 33);
      engrenagem = engrenagem.united(coroa);
      QPainterPath furo;
      furo.addEllipse(QPointF(0, 0), 13, 13);
      p.drawPath(engrenagem.subtracted(furo));
      p.restore();
      break;
    }
    // A printer: paper at the top, the body with a green light, and a printed page coming out
    // below.
    case Figura::Relatorios:
      p.setPen(caneta(Estilo::kAzulEscuro, 3));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(28, 6, 44, 34));
      p.setBrush(vertical(32, 72, Estilo::kAzul.lighter(130), Estilo::kAzul));
      p.drawRoundedRect(QRectF(6, 32, 88, 40), 8, 8);
      p.setPen(Qt::NoPen);
      p.setBrush(Estilo::kVerde.lighter(130));
      p.drawEllipse(QPointF(82, 44), 4.5, 4.5);
      folha(p, QRectF(24, 56, 52, 40), 2);
      break;
    case Figura::Ajuda: {
      selo(p, QPointF(50, 50), 44, Estilo::kAzul);
      QFont fonte = QGuiApplication::font();
      fonte.setBold(true);
      // A pixel size inside the 100-unit box, so the mark scales with the picture, not with the
      // system font size.
      fonte.setPixelSize(64);
      p.setFont(fonte);
      p.setPen(Qt::white);
      p.drawText(QRectF(0, 2, 100, 100), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    // A wooden door with a gold knob and a thick red arrow pointing out to the right.
    case Figura::Sair:
      p.setPen(caneta(QColor(0x5b, 0x3a, 0x1a), 3));
      p.setBrush(vertical(8, 92, QColor(0xb7, 0x7b, 0x43), QColor(0x7d, 0x4e, 0x24)));
      p.drawRect(QRectF(12, 8, 44, 84));
      p.setPen(Qt::NoPen);
      p.setBrush(Estilo::kDourado);
      p.drawEllipse(QPointF(46, 52), 4, 4);
      seta(p, QPointF(40, 50), QPointF(90, 50), Estilo::kVermelho, 10);
      break;
    case Figura::Pasta:
      pasta(p);
      break;
    case Figura::NovaPasta:  // a plus on a green seal
      // Strokes centred on the seal at 74, 72: a vertical one and a horizontal one, each 22 long.
      pastaComSelo(p, Estilo::kVerde, {{74, 61, 74, 83}, {63, 72, 85, 72}});
      break;
    case Figura::DeletarPasta:  // a cross on a red seal
      pastaComSelo(p, Estilo::kVermelho, {{66, 64, 82, 80}, {82, 64, 66, 80}});
      break;
    case Figura::Selecionar:
      selo(p, QPointF(50, 50), 44, Estilo::kVerde);
      p.setPen(caneta(Qt::white, 11));
      p.drawLine(QPointF(28, 52), QPointF(44, 68));
      p.drawLine(QPointF(44, 68), QPointF(74, 34));
      break;
    case Figura::Salvar:
      p.setPen(caneta(Estilo::kAzulEscuro, 3));
      p.setBrush(vertical(8, 92, Estilo::kAzul.lighter(130), Estilo::kAzul));
      p.drawRoundedRect(QRectF(8, 8, 84, 84), 8, 8);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(22, 8, 56, 34));
      p.setBrush(QColor(0xc8, 0xd2, 0xdc));
      p.drawRect(QRectF(26, 60, 48, 32));
      p.setPen(Qt::NoPen);
      p.setBrush(Estilo::kAzulEscuro);
      p.drawRect(QRectF(58, 14, 12, 22));
      break;
    case Figura::Aplicacao:
      emblema(p, QRectF(0, 0, 100, 100));
      break;
  }
}

}  // namespace

QPixmap Desenho(Figura figura, int lado, qreal escala) {
  // The backing store has lado times escala pixels per side, while the device pixel ratio keeps
  // the logical size at lado: lado 32 at scale 2 gives 64 x 64 pixels.
  QPixmap pm(QSize(lado, lado) * escala);
  pm.setDevicePixelRatio(escala);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Maps the 100-unit box onto lado logical pixels; the device pixel ratio supplies the rest of
  // the scale.
  p.scale(lado / 100.0, lado / 100.0);
  desenha(p, figura);
  return pm;
}

QIcon Icone(Figura figura) {
  QIcon icone;
  // One pixmap per common icon size, so Qt can pick an exact size rather than scale a single
  // image.
  for (int lado : {16, 20, 24, 32, 48, 64, 128}) icone.addPixmap(Desenho(figura, lado));
  return icone;
}

QPixmap Logo(int altura, qreal escala) {
  QFont nome = QGuiApplication::font();
  nome.setBold(true);
  nome.setPixelSize(qRound(altura * 0.44));
  nome.setLetterSpacing(QFont::PercentageSpacing, 104);
  QFont linha = QGuiApplication::font();
  linha.setPixelSize(qRound(altura * 0.2));
  const QString textoNome = QStringLiteral("TCE-PB");
  const QString textoLinha = QStringLiteral("Prestação de Contas  ·  SAGRES");
  const int larguraTexto = qMax(QFontMetrics(nome).horizontalAdvance(textoNome),
                                QFontMetrics(linha).horizontalAdvance(textoLinha));
  // The emblem's square (as wide as the height), an 8-pixel gap, the wider of the two texts and 4
  // pixels of margin.
  const int largura = altura + 8 + larguraTexto + 4;

  QPixmap pm(QSize(largura, altura) * escala);
  pm.setDevicePixelRatio(escala);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  emblema(p, QRectF(2, 2, altura - 4, altura - 4));

  const QRectF textos(altura + 8, 0, larguraTexto + 4, altura);
  p.setFont(nome);
  p.setPen(Qt::white);
  // The name sits bottom-aligned in the band from 4% to 54% of the height; the second line starts
  // at 58%, leaving a small gap.
  p.drawText(textos.adjusted(0, altura * 0.04, 0, -altura * 0.46), Qt::AlignLeft | Qt::AlignBottom,
             textoNome);
  p.setFont(linha);
  p.setPen(Estilo::kDourado.lighter(115));
  p.drawText(textos.adjusted(1, altura * 0.58, 0, 0), Qt::AlignLeft | Qt::AlignTop, textoLinha);
  return pm;
}

}  // namespace Imagens
