/*
 * Maps each court table to its file name and lookup-list selector, holds the rows the four
 * self-made tables are written with, and loads, creates and filters those files through a
 * ClientDataSet. AbreTabelaDaLista runs the lookup list's path: selector to table, create the file
 * when it is missing and rows exist, then load it, or warn. FiltroListaTCE turns the list's boxes
 * into a predicate over CODIGO and DESCRICAO that the dataset applies row by row.
 */
#include "base/TabelasTCE.h"

#include <QFile>
#include <stdexcept>

#include "platform/Texto.h"
#include "platform/ClientDataSet.h"
#include "base/Configuracao.h"

namespace {

// Links a table to its file name and selector; the selector strings are what TabelaDaSelecao
// compares the lookup list's text with.
struct DefinicaoTabela {
  TabelaTCE tabela;
  const char* arquivo;
  const char* selecao;  // empty: not offered by the lookup list
};

// Entries without a selector hold an empty string, which TabelaDaSelecao never matches because it
// rejects an empty selector first.
const DefinicaoTabela kTabelas[] = {
    {TabelaTCE::FonteRecurso, "ZARID_FONTE_RECURSO_2017.XML", "01"},
    {TabelaTCE::ReceitaExtra, "ZARID_RECEITAEXT_2014.XML", "09"},
    {TabelaTCE::DespesaExtra, "ZARID_DESPESAEXT_2014.XML", "10"},
    {TabelaTCE::ObjetivoMilenio, "ZARID_OBJMILENIO_2014.XML", "37"},
    {TabelaTCE::ReceitaOrcamentaria, "ZARID_RECEITAORC_2016.XML", "11"},
    {TabelaTCE::ElementoDespesa, "ZARID_ELEMDESP_2013.XML", ""},
    {TabelaTCE::SubelementoDespesa, "ZARID_SUBELEMDESP_2013.XML", ""},
};

// When no entry matches, the first entry's data is returned.
const DefinicaoTabela& definicao(TabelaTCE tabela) {
  for (const auto& d : kTabelas)
    if (d.tabela == tabela) return d;
  return kTabelas[0];  // every enumerator is in the list above
}

// A row as stored in the source: linhas() reads the code as Latin-1 and the description as UTF-8.
struct Linha {
  const char* codigo;
  const char* descricao;  // UTF-8
};

// The dashes of rows "50" to "55" and "62" are en dashes, except the second dash of row "55".
const Linha kFontesRecurso[] = {
    {"00", "Recursos Ordinários"},
    {"01", "Receita de Impostos e de Transferência de Impostos - Educação"},
    {"02", "Receita de Impostos e de Transferência de Impostos - Saúde"},
    {"03", "Contribuição para o RPPS (patronal, servidores e comp. financeira)"},
    {"04", "Contribuição ao Programa Ensino Fundamental"},
    {"12", "Serviços de Saúde"},
    {"13", "Serviços Educacionais"},
    {"14", "Transferência de Recursos do SUS"},
    {"15", "Transferência de Recursos do FNDE"},
    {"16", "Recursos da CIDE"},
    {"17", "Contribuição para o custeio dos serviços de iluminação pública - COSIP"},
    {"18", "Transferência do FUNDEB (magistério)"},
    {"19", "Transferência do FUNDEB (outras)"},
    {"29", "Transferência de Recursos do FNAS"},
    {"41", "Serviços Hospitalares"},
    {"50", "Transferência de Convênios \u2013 Educação \u2013 Federal"},
    {"51", "Transferência de Convênios \u2013 Saúde \u2013 Federal"},
    {"52", "Transferência de Convênios \u2013 Outros \u2013 Federal"},
    {"53", "Transferência de Convênios \u2013 Educação \u2013 Estadual/Municipal/Outros"},
    {"54", "Transferência de Convênios \u2013 Saúde \u2013 Estadual/Municipal/Outros"},
    {"55", "Transferência de Convênios \u2013 Outros - Estadual/Municipal/Outros"},
    {"60", "Royalties Educação"},
    {"61", "Royalties Saúde"},
    {"62", "FE \u2013 Petrobras"},
    {"90", "Operações de Crédito Interna"},
    {"91", "Operações de Crédito Externa"},
    {"92", "Alienação de Bens"},
    {"93", "Outras Receitas não-primárias"},
    {"94", "Remuneração de depósitos bancários"},
};

// The rows are appended in this order, so a created file lists them as here.
const Linha kReceitasExtra[] = {
    {"10000014", "Consignações"},
    {"10000015", "Débitos de Tesouraria"},
    {"10000016", "Depósitos"},
    {"10000017", "Outras Operações"},
};

const Linha kDespesasExtra[] = {
    {"20000010", "Restos a Pagar"},         {"20000011", "Serviços da Dívida"},
    {"20000012", "Débitos de Tesouraria"},  {"20000017", "Consignações"},
    {"20000018", "Depósitos"},              {"20000019", "Outras Operações"},
};

// Under selector "37" a code box of "9" with an empty search sets no filter, so all nine rows stay
// listed.
const Linha kObjetivosMilenio[] = {
    {"1", "Acabar com a Fome e a Miséria"},
    {"2", "Educação Básica de Qualidade para todos"},
    {"3", "Igualdade entre Sexos e Valorização da Mulher"},
    {"4", "Reduzir a Mortalidade Infantil"},
    {"5", "Melhorar a Saúde das Gestantes"},
    {"6", "Combater a Aids, a Malária e outras doenças"},
    {"7", "Qualidade de Vida e Respeito ao Meio Ambiente"},
    {"8", "Todo Mundo trabalhando pelo Desenvolvimento"},
    {"9", "Outros Objetivos"},
};

// N comes from the array's type, so each table is read whole and in order without a separate
// count.
template <std::size_t N>
QVector<LinhaTabelaTCE> linhas(const Linha (&tabela)[N]) {
  QVector<LinhaTabelaTCE> r;
  r.reserve(int(N));
  for (const Linha& l : tabela)
    r.append({QString::fromLatin1(l.codigo), QString::fromUtf8(l.descricao)});
  return r;
}

}  // namespace

QString ArquivoTabelaTCE(TabelaTCE tabela) {
  return QString::fromLatin1(definicao(tabela).arquivo);
}

QString CaminhoTabelaTCE(const QString& pastaTabelas, TabelaTCE tabela) {
  return ArquivoNaPasta(pastaTabelas, ArquivoTabelaTCE(tabela));
}

// An empty selector is rejected up front because the tables without a selector are stored with an
// empty one; "" would otherwise yield ElementoDespesa.
std::optional<TabelaTCE> TabelaDaSelecao(const QString& selecao) {
  if (selecao.isEmpty()) return std::nullopt;
  for (const auto& d : kTabelas)
    if (selecao == QLatin1String(d.selecao)) return d.tabela;
  return std::nullopt;
}

// Builds the full row list only to test it for emptiness.
bool TemLinhasProprias(TabelaTCE tabela) { return !LinhasProprias(tabela).isEmpty(); }

QVector<LinhaTabelaTCE> LinhasProprias(TabelaTCE tabela) {
  // The three tables without rows of their own, and any value not named here, fall through to the
  // empty result.
  switch (tabela) {
    case TabelaTCE::FonteRecurso: return linhas(kFontesRecurso);
    case TabelaTCE::ReceitaExtra: return linhas(kReceitasExtra);
    case TabelaTCE::DespesaExtra: return linhas(kDespesasExtra);
    case TabelaTCE::ObjetivoMilenio: return linhas(kObjetivosMilenio);
    case TabelaTCE::ReceitaOrcamentaria:
    case TabelaTCE::ElementoDespesa:
    case TabelaTCE::SubelementoDespesa: break;
  }
  return {};
}

// Each "\r\r" is two line breaks, leaving a blank line between the three parts of the text.
void AvisaArquivoNaoEncontrado(IMensagens& mensagens) {
  mensagens.Mostra(QString::fromUtf8("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                     "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "),
                   QString::fromUtf8("ATENÇÃO"), IconeMensagem::Informacao);
}

// Same caption and icon as AvisaArquivoNaoEncontrado; only the text differs.
void AvisaAtualizeArquivo(IMensagens& mensagens) {
  mensagens.Mostra(QString::fromUtf8("Atulize o Arquivo XML, faça o Download do Módulo:\r\r"
                                     "Arquivos Auxiliares (Tabdef)\r\rInstale o Aplicativo "),
                   QString::fromUtf8("ATENÇÃO"), IconeMensagem::Informacao);
}

// ---- Loading and creating ----

bool CarregaTabelaTCE(const QString& pastaTabelas, TabelaTCE tabela, ClientDataSet& cds) {
  // The path is resolved without regard to case before the existence test, so a file stored in
  // other letters is still found.
  const QString caminho = CaminhoTabelaTCE(pastaTabelas, tabela);
  // Returning before loading leaves cds untouched, which AbreTabelaDaLista relies on when it
  // reports a missing file.
  if (!QFile::exists(caminho)) return false;
  cds.loadFromFile(caminho);
  cds.first();
  return true;
}

bool CriaTabelaTCE(const QString& pastaTabelas, TabelaTCE tabela, ClientDataSet& cds) {
  const QString caminho = CaminhoTabelaTCE(pastaTabelas, tabela);
  // The rows are computed before the existence test, and either failing condition returns before
  // cds is touched.
  const QVector<LinhaTabelaTCE> linhas = LinhasProprias(tabela);
  if (linhas.isEmpty() || QFile::exists(caminho)) return false;
  // Fields must be set before createDataSet builds the empty dataset the rows are appended to.
  cds.setFields({FieldDef::text(QStringLiteral("CODIGO"), 256, true),
                 FieldDef::text(QStringLiteral("DESCRICAO"), 256, true)});
  cds.createDataSet();
  for (const LinhaTabelaTCE& l : linhas) {
    cds.append();
    cds.setValue(QStringLiteral("CODIGO"), l.codigo);
    cds.setValue(QStringLiteral("DESCRICAO"), l.descricao);
    // Each row is posted before the next append, so all rows are in the dataset when it is saved.
    cds.post();
  }
  // Nothing reaches the disk until this save.
  cds.saveToFile(caminho);
  return true;
}

SituacaoTabelaTCE AbreTabelaDaLista(const QString& pastaTabelas, const QString& selecao,
                                    ClientDataSet& cds, IMensagens& mensagens) {
  const std::optional<TabelaTCE> tabela = TabelaDaSelecao(selecao);
  if (!tabela)
    throw std::invalid_argument("no court table for the selector " + selecao.toStdString());
  // Creation comes first so the load below finds the just-written file and replaces the dataset's
  // contents with it. E.g. selector "09" with no file: created, loaded, Criada; selector "11" with
  // no file: nothing created, the load fails, the message is shown, NaoEncontrada.
  const bool criada = CriaTabelaTCE(pastaTabelas, *tabela, cds);
  if (CarregaTabelaTCE(pastaTabelas, *tabela, cds))
    return criada ? SituacaoTabelaTCE::Criada : SituacaoTabelaTCE::Carregada;
  AvisaArquivoNaoEncontrado(mensagens);
  return SituacaoTabelaTCE::NaoEncontrada;
}

void FiltraTabelaDaLista(ClientDataSet& cds, const FiltroListaTCE& filtro) { cds.setFilter(filtro.filtro()); }

// ---- Lookup-list filter ----

FiltroListaTCE FiltroListaTCE::daLista(const QString& selecao, const QString& codigo,
                                       const QString& pesquisa) {
  // Trace: selector "11", code "9", search "  " gives the prefix "9"; selector "37", code "9",
  // empty search gives an inactive filter; code "12", search "saude" gives prefix "12" and
  // fragment MaiusculasAnsi("saude").
  FiltroListaTCE f;
  const bool semPesquisa = Apara(pesquisa).isEmpty();
  if (codigo == u"9" && semPesquisa && selecao != u"37") {
    f.m_ativo = true;
    f.m_inicioCodigo = QStringLiteral("9");
  } else if (!semPesquisa) {
    f.m_ativo = true;
    f.m_inicioCodigo = codigo;
    // The search text goes through MaiusculasAnsi once here and each description the same way in
    // aceita, so case is ignored; only the emptiness test trims, and the fragment keeps any
    // surrounding spaces.
    f.m_trechoDescricao = MaiusculasAnsi(pesquisa);
  }
  // Passing neither branch leaves m_ativo false, so a filled code box with an empty search filters
  // nothing.
  return f;
}

ClientDataSet::Filter FiltroListaTCE::filtro() const {
  if (!m_ativo) return {};
  // The lambda holds a copy of the filter, so the dataset's filter stays usable after this object
  // is gone.
  return [f = *this](const ClientDataSet::Record& r) {
    return f.aceita(r.text(QStringLiteral("CODIGO")), r.text(QStringLiteral("DESCRICAO")));
  };
}

bool FiltroListaTCE::aceita(const QString& codigo, const QString& descricao) const {
  if (!m_ativo) return true;
  // An empty prefix matches every code, which is how a search with an empty code box accepts any
  // CODIGO.
  if (!codigo.startsWith(m_inicioCodigo)) return false;
  return m_trechoDescricao.isEmpty() || MaiusculasAnsi(descricao).contains(m_trechoDescricao);
}

// Trace of "ABC" against "A%C": 'A' matches; '%' records p=1, t=1; 'B' fails against 'C', so the
// '%' takes 'B' and t moves to 2; 'C' matches; the pattern is used up, so true.
bool ComparaLike(const QString& texto, const QString& padrao) {
  // Greedy match with backtracking to the last "%".
  int t = 0, p = 0, estrelaP = -1, estrelaT = 0;
  while (t < texto.size()) {
    if (p < padrao.size() && padrao[p] == u'%') {
      estrelaP = p++;
      estrelaT = t;
    } else if (p < padrao.size() && (padrao[p] == u'_' || padrao[p] == texto[t])) {
      ++p;
      ++t;
    } else if (estrelaP >= 0) {
      p = estrelaP + 1;
      t = ++estrelaT;
    } else {
      return false;
    }
  }
  while (p < padrao.size() && padrao[p] == u'%') ++p;
  // Trailing '%' were skipped just above, so "AB" matches "AB%"; any other leftover pattern means
  // no match.
  return p == padrao.size();
}
