#include "reports/ui/RelatoriosAnexos.h"

#include <memory>

#include "base/Regional.h"

namespace {

using R = RelatorioBandas;

// The positive and negative patterns of amounts, passed to FormataNumero for every money text of
// the annexes.
const QString kMascara = QStringLiteral("#,0.00;-#,0.00");
// Detail bands, title lines and totals are all sized in multiples of this line.
constexpr qreal kLinha = 4.5;  // mm, one line of the detail

// ---- Columns ---------------------------------------------------------------------------------

enum class Formato { Texto, Dinheiro, Data, Codigo4 };

struct Coluna {
  QString titulo;  // "\n" splits a title in two lines
  QString campo;
  // In mm. An annex's widths add up to 277 mm (276 in annex I), the printable width of landscape
  // A4 with the default 10 mm margins.
  qreal largura;
  Formato formato = Formato::Texto;
};

// A null value prints blank in every format. Money, dates and codes are formatted here, and plain
// text is taken trimmed from the context.
QString textoDoCampo(const R::Contexto& c, const QString& campo, Formato f) {
  const QVariant v = c.valor(campo);
  if (v.isNull()) return {};
  switch (f) {
    case Formato::Dinheiro: return FormataNumero(kMascara, ValorDecimal(v));
    case Formato::Data: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Formato::Codigo4: {
      bool ok = false;
      // Pads a numeric code to four digits ("12" gives "0012"; a longer number is kept whole). A
      // value that is not a number is returned as it is, untrimmed.
      const qlonglong n = v.toString().trimmed().toLongLong(&ok);
      return ok ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : v.toString();
    }
    case Formato::Texto: break;
  }
  return c.texto(campo).trimmed();
}

Qt::Alignment alinhamento(Formato f) {
  return f == Formato::Dinheiro ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

// The column titles, in two lines, under a line.
R::Banda titulosDasColunas(const QVector<Coluna>& colunas, qreal y0 = 0) {
  // The band is 10 mm tall below y0: two title lines and the rule at 9.5 mm. A larger y0 pushes
  // the titles down and makes the band taller by the same amount.
  R::Banda b(y0 + 10);
  qreal x = 0;
  for (const Coluna& c : colunas) {
    // A title with more than one "\n" prints only its first two parts.
    const QStringList partes = c.titulo.split(u'\n');
    const Qt::Alignment a = alinhamento(c.formato);
    // A one-line title goes on the second line, so every title ends just above the rule.
    if (partes.size() == 1) {
      // Each text is inset 0.5 mm on both sides of its column, which leaves 1 mm between
      // neighbours. The detail and the totals use the same inset, so all three line up.
      b.elementos << R::Rotulo({x + 0.5, y0 + 4.5, c.largura - 1, kLinha}, partes[0], 7.5, true, a);
    } else {
      b.elementos << R::Rotulo({x + 0.5, y0, c.largura - 1, kLinha}, partes[0], 7.5, true, a)
                  << R::Rotulo({x + 0.5, y0 + 4.5, c.largura - 1, kLinha}, partes[1], 7.5, true, a);
    }
    x += c.largura;
  }
  b.elementos << R::Linha(y0 + 9.5, 0, 0, 0.3);
  return b;
}

R::Banda detalheDasColunas(const QVector<Coluna>& colunas) {
  R::Banda b(kLinha);
  qreal x = 0;
  for (const Coluna& c : colunas) {
    const QString campo = c.campo;
    const Formato f = c.formato;
    b.elementos << R::Texto({x + 0.5, 0, c.largura - 1, kLinha},
                            [campo, f](const R::Contexto& ctx) { return textoDoCampo(ctx, campo, f); }, 7.5, false,
                            alinhamento(f));
    // Cells are cut with an ellipsis instead of wrapping, so the detail band keeps its height of
    // one line.
    b.elementos.last().corta = true;
    x += c.largura;
  }
  return b;
}

// A line of totals: the label, then the sums of the money columns under their columns.
R::Banda totais(const QVector<Coluna>& colunas, R::Conteudo rotulo, bool linhaAcima = true) {
  // The sums come from the band's records: a group footer sums its group and the summary sums all
  // records.
  R::Banda b(kLinha + 1.5);
  qreal x = 0, inicioValores = -1;
  for (const Coluna& c : colunas) {
    if (c.formato == Formato::Dinheiro) {
      if (inicioValores < 0) inicioValores = x;
      const QString campo = c.campo;
      b.elementos << R::Texto({x + 0.5, 1, c.largura - 1, kLinha},
                              [campo](const R::Contexto& ctx) { return FormataNumero(kMascara, ctx.soma(campo)); },
                              7.5, true, Qt::AlignRight | Qt::AlignVCenter);
    }
    x += c.largura;
  }
  // Without a money column, the label takes the whole width of the table.
  if (inicioValores < 0) inicioValores = x;
  b.elementos << R::Texto({0, 1, inicioValores - 1, kLinha}, std::move(rotulo), 7.5, true,
                          Qt::AlignRight | Qt::AlignVCenter);
  // The rule covers only the money columns, from the first of them to the end of the last column.
  if (linhaAcima) b.elementos << R::Linha(0.5, inicioValores, x, 0.2);
  return b;
}

R::Conteudo fixo(const QString& texto) {
  return [texto](const R::Contexto&) { return texto; };
}

// A group header: its fields one after the other, in bold, and the group's sums computed ahead.
R::Banda cabecalhoDeGrupo(const QVector<Coluna>& colunas, const QStringList& campos, bool somas, const QString& rotulo = {}) {
  // With somas, the header starts as a totals band without the rule above it. Since a group band's
  // records are its group, the sums of the whole group show above its rows.
  R::Banda b = somas ? totais(colunas, {}, false) : R::Banda(kLinha + 1.5);
  R::Conteudo texto = [campos, rotulo](const R::Contexto& c) {
    QStringList partes;
    if (!rotulo.isEmpty()) partes << rotulo;
    for (const QString& campo : campos) {
      // EMPRESA is padded as a code. Blank fields are dropped, so no double gap appears between
      // the parts.
      const QString t = textoDoCampo(c, campo, campo == u"EMPRESA" ? Formato::Codigo4 : Formato::Texto);
      if (!t.isEmpty()) partes << t;
    }
    return partes.join(QStringLiteral("  "));
  };
  qreal inicioValores = 0;
  for (const Coluna& c : colunas) {
    // With sums, the text stops before the first money column; without them it spans every column.
    // In annex V this is 15+28+114 = 157 mm, so the text is 156 mm wide.
    if (somas && c.formato == Formato::Dinheiro) break;
    inicioValores += c.largura;
  }
  b.elementos << R::Texto({0, 1, inicioValores - 1, kLinha}, texto, 8, true);
  // Cut rather than wrapped, so a long name keeps the header to one line.
  b.elementos.last().corta = true;
  return b;
}

// ---- The header every annex shares -------------------------------------------------------------

R::Banda cabecalhoPagina(const CabecalhoAnexo& c, const R::Banda& colunas) {
  // The 33 mm are replaced below by the real height, once the column titles are added.
  R::Banda b(33);
  // The page number spans the full width and is right-aligned by default, so it sits on the same
  // line as the centred municipality without moving it.
  b.elementos = {
      R::Rotulo({0, 0, 0, 5.5}, c.municipio.trimmed(), 11, true, Qt::AlignCenter),
      R::Pagina({0, 0, 0, 5}, 7.5),
      R::Rotulo({0, 5.5, 0, 5}, c.prestacao, 9, true, Qt::AlignCenter),
      R::Rotulo({0, 10.5, 0, 5.5}, c.titulo, 10, true, Qt::AlignCenter),
      R::Rotulo({0, 16.5, 0, 4.5}, c.referencia, 8.5, false, Qt::AlignLeft | Qt::AlignVCenter),
      R::Rotulo({0, 21, 0, 4.5}, c.entidade, 8.5, false, Qt::AlignLeft | Qt::AlignVCenter),
      R::Linha(26, 0, 0, 0.4),
  };
  // The column titles, on every page.
  for (R::Elemento e : colunas.elementos) {
    // The titles are copied 27 mm down, under the rule at 26 mm, so they repeat with the page
    // header on every page. The band becomes 27 mm plus the titles' height, which is 37 mm for the
    // usual 10 mm of titles.
    e.area.translate(0, 27);
    b.elementos << e;
  }
  b.altura = 27 + colunas.altura;
  return b;
}

void quadro(R& r, const CabecalhoAnexo& c, const QVector<Coluna>& colunas, const R::Banda& titulos) {
  r.tituloDocumento = c.titulo;
  r.papel = QPageSize::A4;
  // Landscape A4 gives the 277 mm that the column widths are sized to.
  r.orientacao = QPageLayout::Landscape;
  r.tamanhoFonte = 8;
  r.cabecalhoPagina = cabecalhoPagina(c, titulos);
  r.detalhe = {detalheDasColunas(colunas)};
  // With no rows this band replaces the summary, so an empty annex still prints its frame and a
  // notice.
  r.semRegistros = R::Banda(10, {R::Rotulo({0, 3, 0, 5}, kNenhumRegistro, 9, false, Qt::AlignCenter)});
}

// An empty Banda (height 0, no elements, no sub-report) stands for a header or footer the group
// does not have.
R::Grupo grupo(const QString& campo, R::Banda cabecalho, R::Banda rodape) {
  R::Grupo g;
  g.chave = R::PorCampo(campo);
  g.cabecalho = std::move(cabecalho);
  g.rodape = std::move(rodape);
  return g;
}

// ---- Annexes I to VII ------------------------------------------------------------------------

QVector<Coluna> valoresDoEmpenho() {
  return {{QStringLiteral("Valor\nEmpenhado"), QStringLiteral("EMPENHADO"), 26, Formato::Dinheiro},
          {QStringLiteral("Valor\nAnulado"), QStringLiteral("ANULADO"), 26, Formato::Dinheiro},
          {QStringLiteral("Valor\nLiquidado"), QStringLiteral("LIQUIDADO"), 26, Formato::Dinheiro},
          {QStringLiteral("Valor\nPago"), QStringLiteral("PAGO"), 26, Formato::Dinheiro},
          {QStringLiteral("Saldo\nà Pagar"), QStringLiteral("APAGAR"), 26, Formato::Dinheiro}};
}

void anexoI(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = QVector<Coluna>{
                                  {QStringLiteral("Nome do Credor"), QStringLiteral("FORNECEDOR"), 80},
                                  {QStringLiteral("Nº Emp."), QStringLiteral("NEMPG"), 18},
                                  {QStringLiteral("Data do\nEmpenho"), QStringLiteral("DATAE"), 20, Formato::Data},
                                  {QStringLiteral("Nat. Despesa"), QStringLiteral("CATEC"), 28},
                              } +
                              valoresDoEmpenho();
  R::Banda titulos = titulosDasColunas(col, 0);
  // Annex I's first column has a one-line title, so its upper line is free for the caption of the
  // unit and project group headers.
  titulos.elementos.prepend(R::Rotulo({0.5, 0, 40, kLinha}, QStringLiteral("Unidade") + QStringLiteral(" / ") +
                                                                QStringLiteral("Porj.Ativ"), 7.5, true));
  quadro(r, c, col, titulos);
  // The rows must come ordered by unit, project and element. The element group has only a footer,
  // which gives a subtotal per element.
  r.grupos = {
      grupo(QStringLiteral("CODLO"),
            cabecalhoDeGrupo(col, {QStringLiteral("CODLO"), QStringLiteral("NOME_UNIDADE")}, false),
            totais(col, fixo(QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA")))),
      grupo(QStringLiteral("PROJATIV"),
            cabecalhoDeGrupo(col, {QStringLiteral("PROJATIV"), QStringLiteral("NOME_PROJETO")}, false),
            totais(col, fixo(QStringLiteral("TOTAL DO PROJETO ATIVIDADE")))),
      grupo(QStringLiteral("CATEC"), {}, totais(col, fixo(QStringLiteral("TOTAL DO ELEMENTO")))),
  };
  r.sumario = totais(col, fixo(QStringLiteral("TOTAL GERAL")));
}

void anexoII(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = QVector<Coluna>{
                                  {QStringLiteral("Nº Emp."), QStringLiteral("NEMPG"), 15},
                                  {QStringLiteral("Data do\nEmpenho"), QStringLiteral("DATAE"), 18, Formato::Data},
                                  {QStringLiteral("Função"), QStringLiteral("CFPRO"), 32},
                                  {QStringLiteral("Nat. Despesa"), QStringLiteral("CATEC"), 22},
                                  {QStringLiteral("Nome do Credor"), QStringLiteral("FORNECEDOR"), 40},
                                  {QStringLiteral("Nº Licit."), QStringLiteral("LICITACAO"), 20},
                              } +
                              valoresDoEmpenho();
  quadro(r, c, col, titulosDasColunas(col));
  r.sumario = totais(col, fixo(QStringLiteral("Total Geral")));
}

void anexoIII(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = QVector<Coluna>{
                                  {QStringLiteral("Nome do Credor"), QStringLiteral("FORNECEDOR"), 109},
                                  {QStringLiteral("Nº Emp."), QStringLiteral("NEMPG"), 18},
                                  {QStringLiteral("Data do\nEmpenho"), QStringLiteral("DATAE"), 20, Formato::Data},
                              } +
                              valoresDoEmpenho();
  quadro(r, c, col, titulosDasColunas(col));
  r.sumario = totais(col, fixo(QStringLiteral("Total Geral")));
}

void anexoIV(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = {
      {QStringLiteral("ESPECIFICAÇÃO DO BEM"), QStringLiteral("DISCR_PAT"), 200},
      {QStringLiteral("Data de Aquisição"), QStringLiteral("DATA_MOV"), 37, Formato::Data},
      {QStringLiteral("Valor"), QStringLiteral("VALOR"), 40, Formato::Dinheiro},
  };
  quadro(r, c, col, titulosDasColunas(col));
  R::Grupo tipo = grupo(QStringLiteral("TIPO"), cabecalhoDeGrupo(col, {QStringLiteral("TIPO")}, false),
                        totais(col, [](const R::Contexto& ctx) {
                          return QStringLiteral("TOTAL DO GRUPO:") + QStringLiteral(" ") + ctx.texto(QStringLiteral("TIPO"));
                        }));
  // juntos moves the group to the next page when it fits on a page but not in what is left of this
  // one.
  tipo.juntos = true;
  r.grupos = {tipo};
  r.sumario = totais(col, fixo(QStringLiteral("TOTAL GERAL")));
}

void anexoV(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = {
      {QStringLiteral("Ficha"), QStringLiteral("FICHA"), 15, Formato::Codigo4},
      {QStringLiteral("Código"), QStringLiteral("CATEC"), 28},
      {QStringLiteral("ESPECIFICAÇÃO"), QStringLiteral("CATEGORIA"), 114},
      {QStringLiteral("Projeto"), QStringLiteral("VAL_PROJETO"), 30, Formato::Dinheiro},
      {QStringLiteral("Atividade"), QStringLiteral("VAL_ATIVIDADE"), 30, Formato::Dinheiro},
      {QStringLiteral("Op. Especial"), QStringLiteral("VAL_OPESPECIAL"), 30, Formato::Dinheiro},
      {QStringLiteral("TOTAL"), QStringLiteral("VADEM"), 30, Formato::Dinheiro},
  };
  quadro(r, c, col, titulosDasColunas(col));
  // Annex V's subtotals sit in the group headers (somas true), above their rows. The groups have
  // no footers, and the summary adds the grand total.
  r.grupos = {
      grupo(QStringLiteral("PODER"), cabecalhoDeGrupo(col, {QStringLiteral("PODER"), QStringLiteral("NPODER")}, true), {}),
      grupo(QStringLiteral("CODLO"), cabecalhoDeGrupo(col, {QStringLiteral("CODLO"), QStringLiteral("LOCAL")}, true), {}),
      grupo(QStringLiteral("CFPRO"), cabecalhoDeGrupo(col, {QStringLiteral("CFPRO"), QStringLiteral("NOME")}, true), {}),
  };
  r.sumario = totais(col, fixo(QStringLiteral("TOTAL")));
}

void anexoVI(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = {
      {QStringLiteral("Ficha"), QStringLiteral("EXTRA"), 17, Formato::Codigo4},
      {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 120},
      {QStringLiteral("Saldo Balanço"), QStringLiteral("SALDO_INICIAL"), 35, Formato::Dinheiro},
      {QStringLiteral("Receitas"), QStringLiteral("CREDIT"), 35, Formato::Dinheiro},
      {QStringLiteral("Pagamentos"), QStringLiteral("DEBIT"), 35, Formato::Dinheiro},
      {QStringLiteral("Saldo Final"), QStringLiteral("SALDO"), 35, Formato::Dinheiro},
  };
  quadro(r, c, col, titulosDasColunas(col));
  r.grupos = {grupo(QStringLiteral("EMPRESA"),
                    cabecalhoDeGrupo(col, {QStringLiteral("EMPRESA"), QStringLiteral("NOME")}, true), {})};
  r.sumario = totais(col, fixo(QStringLiteral("TOTAL")));
}

void anexoVII(R& r, const CabecalhoAnexo& c) {
  const QVector<Coluna> col = {
      {QStringLiteral("Ficha"), QStringLiteral("EXTRA"), 15, Formato::Codigo4},
      {QStringLiteral("Data Lanç"), QStringLiteral("DTLAN"), 20, Formato::Data},
      {QStringLiteral("Histórico"), QStringLiteral("NOME"), 122},
      {QStringLiteral("Saldo Anterior"), QStringLiteral("SALDO_INICIAL"), 30, Formato::Dinheiro},
      {QStringLiteral("Receitas"), QStringLiteral("CREDI"), 30, Formato::Dinheiro},
      {QStringLiteral("Pagamentos"), QStringLiteral("DEBIT"), 30, Formato::Dinheiro},
      {QStringLiteral("Saldo"), QStringLiteral("SALDO"), 30, Formato::Dinheiro},
  };
  quadro(r, c, col, titulosDasColunas(col));
  R::Grupo conta = grupo(QStringLiteral("BALCO"),
                         cabecalhoDeGrupo(col, {QStringLiteral("BALCO"), QStringLiteral("TITCO")}, true), {});
  conta.juntos = true;
  // A change of company also restarts the account group, even when BALCO repeats under the next
  // company.
  r.grupos = {grupo(QStringLiteral("EMPRESA"),
                    cabecalhoDeGrupo(col, {QStringLiteral("EMPRESA"), QStringLiteral("NEMPRESA")}, true), {}),
              conta};
  r.sumario = totais(col, fixo(QStringLiteral("TOTAL")));
}

// ---- Annex VIII ------------------------------------------------------------------------------

R::Banda textoDoAto(const QString& campo, qreal tamanho, bool negrito, Qt::Alignment a, qreal espacoAcima = 1) {
  // The text starts espacoAcima mm down and wraps to the right margin. The band's height is a
  // minimum and grows with the text.
  R::Elemento e = R::Campo({0, espacoAcima, 0, kLinha}, campo, tamanho, negrito, a | Qt::AlignTop);
  e.quebra = true;
  return R::Banda(kLinha + espacoAcima, {e});
}

// The appropriations of an act (reinforced or annulled), by branch, body and unit.
std::shared_ptr<R::SubRelatorio> dotacoesDoAto(std::shared_ptr<const AnexoDecretos> atos, bool positivas,
                                               const QString& titulo) {
  auto sub = std::make_shared<R::SubRelatorio>();
  // Runs when the band is laid out. The band's record carries INDICE, the act's position in atos,
  // which selects the act's positive or negative appropriations.
  sub->registros = [atos, positivas](const R::Contexto& c) {
    const DecretoAnexo& d = atos->decretos.at(c.valor(QStringLiteral("INDICE")).toInt());
    return positivas ? d.positivos : d.negativos;
  };
  // Without a title the sub-report has no title band, as for article 1.
  if (!titulo.isEmpty()) sub->titulo = R::Banda(6, {R::Rotulo({0, 1, 0, 5}, titulo, 8.5, true)});
  R::Grupo poder, orgao, unidade;
  poder.chave = R::PorCampo(QStringLiteral("PODER"));
  orgao.chave = R::PorCampo(QStringLiteral("ORGAO"));
  unidade.chave = R::PorCampo(QStringLiteral("UNIDADE"));
  // The poder and órgão groups have no bands. They exist so that the unit header is printed again
  // whenever either outer key changes, even when the unit code repeats.
  unidade.juntos = true;
  unidade.cabecalho = R::Banda(
      6, {R::Texto({2, 1, 0, kLinha},
                   [](const R::Contexto& c) {
                     // The unit's full code as poder.órgão.unidade, then its name after two
                     // spaces.
                     return c.texto(QStringLiteral("PODER")).trimmed() + u'.' + c.texto(QStringLiteral("ORGAO")).trimmed() +
                            u'.' + c.texto(QStringLiteral("UNIDADE")).trimmed() + QStringLiteral("  ") +
                            c.texto(QStringLiteral("UNIDADE_NOME")).trimmed();
                   },
                   8, true)});
  sub->grupos = {poder, orgao, unidade};
  auto t = [](const QString& campo) {
    return [campo](const R::Contexto& c) { return c.texto(campo).trimmed(); };
  };
  // Two lines per appropriation. The first holds the code, function, program, element, name and
  // amount; the second holds the resource source and its link, indented to 16 mm.
  sub->detalhe = {R::Banda(
      2 * kLinha,
      {R::Texto({4, 0, 12, kLinha}, [](const R::Contexto& c) { return textoDoCampo(c, QStringLiteral("FICHA"), Formato::Codigo4); }, 7.5),
       R::Texto({16, 0, 36, kLinha}, t(QStringLiteral("CFPRO")), 7.5),
       R::Texto({52, 0, 58, kLinha}, t(QStringLiteral("PROGRAMA_NOME")), 7.5),
       R::Texto({110, 0, 24, kLinha}, t(QStringLiteral("CATEC")), 7.5),
       R::Texto({134, 0, 36, kLinha}, t(QStringLiteral("NOME")), 7.5),
       R::Texto({170, 0, 0, kLinha},
                [](const R::Contexto& c) { return FormataNumero(kMascara, ValorDecimal(c.valor(QStringLiteral("VALOR")))); },
                7.5, false, Qt::AlignRight | Qt::AlignVCenter),
       R::Texto({16, kLinha, 0, kLinha},
                [](const R::Contexto& c) {
                  return QStringLiteral("F.R. Grupo: ") + c.texto(QStringLiteral("FONGRUPO")).trimmed() + u' ' +
                         c.texto(QStringLiteral("FONINDUSO")).trimmed() + u' ' +
                         c.texto(QStringLiteral("FONCODIGO")).trimmed() + u' ' +
                         c.texto(QStringLiteral("FONGRUPODESCR")).trimmed() + QStringLiteral("   ") +
                         c.texto(QStringLiteral("VINGRUPO")).trimmed() + u'.' +
                         c.texto(QStringLiteral("VINCODIGO")).trimmed() + u' ' +
                         c.texto(QStringLiteral("VINCODIGODESCR")).trimmed();
                },
                7)})};
  // Every cell is cut with an ellipsis, so each appropriation keeps its two lines.
  for (R::Elemento& e : sub->detalhe.first().elementos) e.corta = true;
  return sub;
}

}  // namespace

RelatorioBandas RelatorioAnexo(Anexo anexo, const CabecalhoAnexo& cabecalho, QVector<LinhaAnexo> linhas) {
  R r;
  switch (anexo) {
    case Anexo::I: anexoI(r, cabecalho); break;
    case Anexo::II: anexoII(r, cabecalho); break;
    case Anexo::III: anexoIII(r, cabecalho); break;
    case Anexo::IV: anexoIV(r, cabecalho); break;
    case Anexo::V: anexoV(r, cabecalho); break;
    case Anexo::VI: anexoVI(r, cabecalho); break;
    case Anexo::VII: anexoVII(r, cabecalho); break;
    // Annex VIII is built by RelatorioDecretos, which MontaAnexo calls instead, so here it gets no
    // bands.
    case Anexo::VIII: break;
  }
  // The rows must already be ordered by the annex's group keys, because a group starts wherever
  // its key changes.
  r.DefineRegistros(std::move(linhas));
  return r;
}

RelatorioBandas RelatorioDecretos(const CabecalhoAnexo& c, const AnexoDecretos& decretos) {
  // The acts are copied once into a shared const list. The sub-reports' lambdas hold it, so it
  // outlives this function for as long as the report keeps them.
  auto atos = std::make_shared<const AnexoDecretos>(decretos);
  R r;
  r.tituloDocumento = c.titulo;
  // Letter portrait leaves 215.9 − 20 = 195.9 mm between the margins. The signature rule from 60
  // to 136 mm is centred on that width to within a millimetre.
  r.papel = QPageSize::Letter;
  r.orientacao = QPageLayout::Portrait;
  r.tamanhoFonte = 9;
  r.cabecalhoPagina = R::Banda(
      24, {R::Rotulo({0, 0, 0, 5.5}, c.municipio.trimmed(), 11, true, Qt::AlignCenter), R::Pagina({0, 0, 0, 5}, 7.5),
           R::Rotulo({0, 5.5, 0, 5}, c.prestacao, 9, true, Qt::AlignCenter),
           R::Rotulo({0, 11, 0, 4.5}, c.referencia, 8.5),
           R::Rotulo({0, 15.5, 0, 4.5}, c.entidade, 8.5), R::Linha(21, 0, 0, 0.4)});

  R::Grupo ato;
  ato.chave = R::PorCampo(QStringLiteral("NUMDEC"));
  // A NUMDEC group without bands only starts each act on a new page (unless the page is still
  // empty).
  ato.novaPagina = true;
  r.grupos = {ato};

  R::Banda artigo1 = textoDoAto(QStringLiteral("ARTIGO1"), 9, false, Qt::AlignLeft);
  // Article 1 carries the act's reinforced appropriations right under its text.
  artigo1.subrelatorio = dotacoesDoAto(atos, true, {});
  R::Banda artigo2 = textoDoAto(QStringLiteral("ARTIGO2"), 9, false, Qt::AlignLeft, 3);
  auto coberturas = std::make_shared<R::SubRelatorio>();
  // Article 2's sub-report prints one right-aligned TOTAL for each coverage record of the act.
  coberturas->registros = [atos](const R::Contexto& ctx) {
    return atos->decretos.at(ctx.valor(QStringLiteral("INDICE")).toInt()).coberturas;
  };
  coberturas->detalhe = {R::Banda(
      kLinha, {R::Texto({170, 0, 0, kLinha},
                        [](const R::Contexto& ctx) {
                          return FormataNumero(kMascara, ValorDecimal(ctx.valor(QStringLiteral("TOTAL"))));
                        },
                        8, false, Qt::AlignRight | Qt::AlignVCenter)})};
  artigo2.subrelatorio = coberturas;
  // A 2 mm band with no elements, there only to hold the annulled appropriations under their own
  // title.
  R::Banda anulacoes(2);
  anulacoes.subrelatorio = dotacoesDoAto(atos, false, kTituloAnulacao);

  // One act per record, in reading order. The signature block puts a rule at 14 mm with PREN in
  // bold under it and PRE below that, centred.
  r.detalhe = {textoDoAto(QStringLiteral("TITULO"), 11, true, Qt::AlignHCenter, 4),
               textoDoAto(QStringLiteral("EMENTA"), 9, false, Qt::AlignRight, 4),
               textoDoAto(QStringLiteral("PREAMBULO"), 9, false, Qt::AlignLeft),
               artigo1,
               artigo2,
               anulacoes,
               textoDoAto(QStringLiteral("ARTIGO3"), 9, false, Qt::AlignLeft, 4),
               textoDoAto(QStringLiteral("LOCAL_DATA"), 9, false, Qt::AlignRight, 2),
               R::Banda(30, {R::Linha(14, 60, 136, 0.3),
                             R::Campo({0, 15, 0, 5}, QStringLiteral("PREN"), 9, true, Qt::AlignCenter),
                             R::Campo({0, 20, 0, 5}, QStringLiteral("PRE"), 9, false, Qt::AlignCenter)}),
               R::Banda(8, {R::Rotulo({0, 2, 0, 5}, kDadosEncerramento, 8, true, Qt::AlignLeft)})};

  QVector<R::Registro> registros;
  for (int i = 0; i < atos->decretos.size(); ++i) {
    const DecretoAnexo& d = atos->decretos[i];
    // INDICE is the act's position in atos, which the sub-reports use to find it again. The other
    // fields are the texts printed by the detail bands.
    registros.append({{QStringLiteral("INDICE"), i},
                      {QStringLiteral("NUMDEC"), d.NUMDEC},
                      {QStringLiteral("TITULO"), TituloAto(*atos, d)},
                      {QStringLiteral("EMENTA"), EmentaAto(d)},
                      {QStringLiteral("PREAMBULO"), PreambuloAto(*atos)},
                      {QStringLiteral("ARTIGO1"), Artigo1(d)},
                      {QStringLiteral("ARTIGO2"), Artigo2()},
                      {QStringLiteral("ARTIGO3"), Artigo3(*atos)},
                      {QStringLiteral("LOCAL_DATA"), LocalEData(*atos, d)},
                      {QStringLiteral("PREN"), atos->PREN},
                      {QStringLiteral("PRE"), atos->PRE}});
  }
  r.DefineRegistros(registros);
  return r;
}

std::optional<RelatorioBandas> MontaAnexo(fb::Connection& conexao, Anexo anexo, const SelecaoAnexos& selecao,
                                          const QString& municipio) {
  const CabecalhoAnexo cabecalho = Cabecalho(anexo, selecao, municipio);
  if (anexo == Anexo::VIII) {
    const AnexoDecretos decretos = LeDecretos(conexao, selecao);
    // Annex VIII gives no report when there are no decrees. Every other annex gives one even
    // without rows, and it prints semRegistros.
    if (decretos.decretos.isEmpty()) return std::nullopt;
    return RelatorioDecretos(cabecalho, decretos);
  }
  return RelatorioAnexo(anexo, cabecalho, LinhasDoAnexo(conexao, anexo, selecao));
}
