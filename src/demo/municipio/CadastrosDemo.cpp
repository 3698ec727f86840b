// The registers of the demo municipality.
#include "demo/municipio/CadastrosDemo.h"

#include <QHash>
#include <algorithm>

using namespace demo;

namespace {

// The court's kind of bidding process (CADLIC.TIPO) of a local modality.
QString tipoLicitacao(const QString& modalidade) {
  // Built once and shared by every call.
  static const QHash<QString, QString> tipos{{QStringLiteral("CON4"), QStringLiteral("01")},
                                             {QStringLiteral("CON7"), QStringLiteral("01")},
                                             {QStringLiteral("TOM3"), QStringLiteral("02")},
                                             {QStringLiteral("TOM6"), QStringLiteral("02")},
                                             {QStringLiteral("CCO2"), QStringLiteral("03")},
                                             {QStringLiteral("CCO5"), QStringLiteral("03")},
                                             {QStringLiteral("CS01"), QStringLiteral("04")},
                                             {QStringLiteral("LEIL"), QStringLiteral("05")},
                                             {QStringLiteral("DI01"), QStringLiteral("07")},
                                             {QStringLiteral("DI02"), QStringLiteral("07")},
                                             {QStringLiteral("IN01"), QStringLiteral("08")},
                                             {QStringLiteral("PE01"), QStringLiteral("10")},
                                             {QStringLiteral("PP01"), QStringLiteral("11")}};
  // Any modality missing from the map, including an empty one, gets "09".
  return tipos.value(modalidade, QStringLiteral("09"));
}

}  // namespace

// The tables of the registers.
void CadastrosDemo::tabelas() {
  // Declares each table's column order. The insere calls in this file pass their values
  // positionally in exactly these orders, so reordering a list here means reordering the matching
  // inserts.
  mun.g->colunas(QStringLiteral("CADCLI"),
                 {"CLNT1", "ENDERE", "CID", "CGC", "EST", "MEXER", "PCASP", "FORMATO_EMP",
                  "EMPRESA", "PREN", "PRE", "BLOQBANCO"});
  mun.g->colunas(QStringLiteral("CONFIG_KEPO"), {"MODULO", "PARAMETRO", "VALOR"});
  mun.g->colunas(QStringLiteral("PARAMORC"), {"LEI"});
  mun.g->colunas(QStringLiteral("TABEMPRESA"), {"EMPRESA", "NOME", "CNPJ", "TIPO", "CODAUDESP"});
  mun.g->colunas(QStringLiteral("FONINDUSO"), {"FONINDUSO", "DESCRICAO"});
  mun.g->colunas(QStringLiteral("FONGRUPO"), {"FONGRUPO", "DESCRICAO"});
  mun.g->colunas(QStringLiteral("FONCODIGO"), {"FONCODIGO", "DESCRICAO"});
  mun.g->colunas(QStringLiteral("VINGRUPO"), {"VINGRUPO", "VINGRUPONOME"});
  mun.g->colunas(QStringLiteral("VINCODIGO"),
                 {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "VINCODIGO_TCE"});
  mun.g->colunas(QStringLiteral("CONPLA_KEPO"), {"BALCO", "NOME", "DT_INSERIR"});
  mun.g->colunas(QStringLiteral("CONPLA_TCE"),
                 {"BALCO", "NOME", "NATUREZA", "ESPECIFIC", "IDENTIFICADOR_SUP_FINAN"});
  mun.g->colunas(QStringLiteral("DESFOR"), {"CODIF", "NOME", "INSMF"});
  mun.g->colunas(QStringLiteral("CADLIC"), {"NUMLIC", "TIPO", "NOME"});
  mun.g->colunas(QStringLiteral("CADLICITACAO"),
                 {"NLICITACAO", "NUMLIC", "LICITACAO", "MODLIC", "CARONA", "OBJETO", "DATAHOMO"});
  mun.g->colunas(QStringLiteral("TCEPI_LICIT"),
                 {"EMPRESA", "NUMERO", "MODALIDADE", "DATAHOMO", "OBJETO"});
  mun.g->colunas(QStringLiteral("TCEPI_PARTICIPANTES"),
                 {"EMPRESA", "NUMERO", "MODALIDADE", "DOCUMENTO"});
  mun.g->colunas(QStringLiteral("CADOBRA"), {"SEQUENCIAL", "NUMERO", "NUMEROTCE", "DESCRICAO"});
  mun.g->colunas(QStringLiteral("ZARID_TIPOFOLHA"), {"CODIGO", "DESCRICAO", "DATACAD"});
  mun.g->colunas(QStringLiteral("ZARID_ORDENADOR"),
                 {"CODIGO", "UNIDADE", "NOME", "DTPRESTACAO", "DTPRESTACAO_FIM"});
  mun.g->colunas(QStringLiteral("PT_CADPATD"), {"CODIGO_DES", "NOME", "EMPRESA_DES"});
  mun.g->colunas(QStringLiteral("PT_CADPATS"), {"CODIGO_SET", "NOME", "CODIGO_DES_SET"});
  mun.g->colunas(QStringLiteral("PT_CADPAT"),
                 {"CODIGO_PAT", "CHAPA_PAT", "DISCR_PAT", "BALCO_PAT", "CODIGO_SET_ATU_PAT"});
  mun.g->colunas(QStringLiteral("PT_MOVBEM"),
                 {"CODIGO_MOV", "CODIGO_PAT_MOV", "TIPO_MOV", "DATA_MOV", "VALOR_MOV"});
}

// The entities and the installation record, the chart of accounts, the sources of funds and the
// creditors.
void CadastrosDemo::entidadesPlanoECredores() {
  const QDate ini = mun.inicio();
  // Entities and the installation record.
  for (const EntidadeModelo& m : mun.dados.entidades) {
    Entidade e;
    e.m = &m;
    // Only non-executive entities draw a random CNPJ, so the order of entities in the data changes
    // which numbers the random sequence yields later.
    e.cnpj = m.chave == u'P'
                 ? completaCnpj(digitos(mun.dados.municipio.value(QStringLiteral("CNPJ_RAIZ"))) +
                                QStringLiteral("0001"))
                 : geraCnpj(mun.sorte);
    // e.m points into mun.dados.entidades, so that vector must not be reallocated while the
    // entities are in use. Entity indices follow the data order.
    mun.entidades << e;
    mun.g->insere(QStringLiteral("TABEMPRESA"),
                  {m.empresa, m.nome.toUpper(), formataCnpj(e.cnpj), m.tipo, m.codaudesp});
  }
  // The installation record names the suite's default entity: the executive, or the legislative
  // in the municipal chamber's installation.
  const Entidade& pref = mun.entidades[mun.indiceEntidade(mun.op.camara ? u'C' : u'P')];
  // Positional values for CADCLI: the year goes to MEXER as text, FORMATO_EMP is left NULL, and
  // EMPRESA is the default entity's code.
  mun.g->insere(
      QStringLiteral("CADCLI"),
      {pref.m->nome.toUpper(), mun.dados.municipio.value(QStringLiteral("ENDERECO")).toUpper(),
       mun.dados.cidade().toUpper(), formataCnpj(pref.cnpj), "PB", QString::number(mun.ano()), "S",
       QVariant(), pref.m->empresa, mun.dados.municipio.value(QStringLiteral("PREFEITO")).toUpper(),
       mun.dados.municipio.value(QStringLiteral("TITULO_PREFEITO")).toUpper(), "N"});
  mun.g->insere(QStringLiteral("CONFIG_KEPO"), {"CONTAS", "RECEITA_DETALHE", "S"});
  mun.g->insere(QStringLiteral("CONFIG_KEPO"), {"CONTAS", "CTA_PAG_DESCO", "S"});
  // A missing or non-numeric LEI_ORCAMENTO is written as 0.
  mun.g->insere(QStringLiteral("PARAMORC"),
                {mun.dados.municipio.value(QStringLiteral("LEI_ORCAMENTO")).toInt()});

  // Chart of accounts, sources of funds.
  for (const ContaPlanoModelo& c : mun.dados.plano)
    mun.g->insere(QStringLiteral("CONPLA_TCE"),
                  {c.balco, c.nome.toUpper(), c.natureza,
                   c.tipoContaCorrente.isEmpty()
                       ? QVariant()
                       : QVariant(QStringLiteral("(") + c.tipoContaCorrente + QStringLiteral(") ")),
                   c.isf});
  mun.g->insere(QStringLiteral("FONINDUSO"), {"0", "RECURSOS DO EXERCÍCIO CORRENTE"});
  mun.g->insere(QStringLiteral("FONINDUSO"), {"1", "RECURSOS DE EXERCÍCIOS ANTERIORES"});
  for (auto it = mun.dados.gruposFonte.cbegin(); it != mun.dados.gruposFonte.cend(); ++it) {
    // Each group goes to both tables with the same code and the same upper-cased name.
    mun.g->insere(QStringLiteral("VINGRUPO"), {it.key(), it.value().toUpper()});
    mun.g->insere(QStringLiteral("FONGRUPO"), {it.key(), it.value().toUpper()});
  }
  QSet<QString> codigosTce;
  // Several sources can share a court code. FONCODIGO gets one row per code, named after the first
  // source with that code in data order, while VINCODIGO gets every source, its name cut to 40
  // characters.
  for (const FonteModelo& f : mun.dados.fontes) {
    mun.g->insere(QStringLiteral("VINCODIGO"),
                  {f.grupo, f.codigo, f.nome.toUpper().left(40), f.tce});
    if (!codigosTce.contains(f.tce)) {
      codigosTce.insert(f.tce);
      mun.g->insere(QStringLiteral("FONCODIGO"), {f.tce, f.nome.toUpper()});
    }
  }
  for (const auto& c : {std::pair<const char*, const char*>{"3111", "CAIXA"},
                        {"3112", "BANCOS CONTA MOVIMENTO"},
                        {"3113", "APLICAÇÕES FINANCEIRAS"}})
    mun.g->insere(QStringLiteral("CONPLA_KEPO"), {c.first, c.second, ini});
  for (const ExtraModelo& x : mun.dados.extras)
    mun.g->insere(QStringLiteral("CONPLA_KEPO"), {x.balco, x.titulo.toUpper(), ini});

  // Creditors.
  for (Entidade& e : mun.entidades)
    e.credorFolha =
        novoCredor(QStringLiteral("SERVIDORES DA ") + e.m->nome, formataCnpj(e.cnpj), nullptr);
  mun.credorInss = novoCredor(QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"),
                              formataCnpj(geraCnpj(mun.sorte)), nullptr);
  mun.credorReceita = novoCredor(QStringLiteral("SECRETARIA DA RECEITA FEDERAL DO BRASIL"),
                                 formataCnpj(geraCnpj(mun.sorte)), nullptr);
  mun.credorIpsts = novoCredor(mun.entidades[mun.indiceEntidade(u'I')].m->nome,
                               formataCnpj(mun.entidades[mun.indiceEntidade(u'I')].cnpj), nullptr);
  // For example, N() = 10 gives 175 companies, 95 people and 40 servants; the caps apply only to
  // large values of N().
  const int nPj = std::min(900, 25 + 15 * mun.N()), nPf = std::min(500, 15 + 8 * mun.N()),
            nServ = std::min(200, 10 + 3 * mun.N());
  // The first company's CNPJ was typed without its punctuation (fourteen digits).
  for (int i = 0; i < nPj; ++i)
    novoCredor(nomeEmpresa(), i == 0 ? geraCnpj(mun.sorte) : formataCnpj(geraCnpj(mun.sorte)),
               &mun.pj);
  for (int i = 0; i < nPf; ++i) novoCredor(nomePessoa(), formataCpf(geraCpf(mun.sorte)), &mun.pf);
  for (int i = 0; i < nServ; ++i)
    novoCredor(nomePessoa(), formataCpf(geraCpf(mun.sorte)), &mun.servidores);
  // A missing name list yields no creditors of that kind.
  for (const QString& n : mun.dados.nomes.value(QStringLiteral("ENTIDADE")))
    novoCredor(n + QStringLiteral(" DE ") + mun.dados.cidade(), formataCnpj(geraCnpj(mun.sorte)),
               &mun.associacoes);
  for (const QString& n : mun.dados.nomes.value(QStringLiteral("CONCESSIONARIA")))
    novoCredor(n, formataCnpj(geraCnpj(mun.sorte)), &mun.concessionarias);
}

// Three separate escolhe calls, so each name advances mun.sorte three times.
QString CadastrosDemo::nomePessoa() {
  return mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("NOME"))) + u' ' +
         mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("SOBRENOME"))) + u' ' +
         mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("SOBRENOME")));
}

QString CadastrosDemo::nomeEmpresa() {
  const QStringList& ramos = mun.dados.nomes.value(QStringLiteral("RAMO"));
  const QString ramo = ramos.at(mun.sorte.inteiro(0, int(ramos.size()) - 1));
  // A coin decides between a trade name and two surnames for the middle part.
  const QString meio =
      mun.sorte.chance(0.5)
          ? mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("FANTASIA")))
          : mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("SOBRENOME"))) + u' ' +
                mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("SOBRENOME")));
  return ramo + u' ' + meio + u' ' +
         mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("FORMA")));
}

// The database row and nomeCredor keep the upper-cased name cut to 80 characters, while the list
// keeps the original name. An empty insmf is written as NULL, and a null lista only registers the
// creditor.
int CadastrosDemo::novoCredor(const QString& nome, const QString& insmf, QVector<Credor>* lista) {
  const int codif = mun.proxCodif++;
  mun.g->insere(QStringLiteral("DESFOR"), {codif, nome.toUpper().left(80), texto(insmf)});
  if (lista) lista->append({codif, nome, insmf});
  mun.insmfCredor.insert(codif, insmf);
  mun.nomeCredor.insert(codif, nome.toUpper().left(80));
  return codif;
}

void CadastrosDemo::responsaveis() {
  const QDate ini(mun.ano(), 1, 1), fim(mun.ano(), 12, 31), meio(mun.ano(), 6, 30);
  for (int e = 0; e < mun.entidades.size(); ++e) {
    const QString cpf = geraCpf(mun.sorte);
    // The executive has two officers, splitting the year at June 30 and July 1; every other entity
    // has one officer for the whole year.
    const bool dois = mun.entidades[e].m->chave == u'P';
    mun.g->insere(QStringLiteral("ZARID_ORDENADOR"),
                  {cpf, QString::number(mun.entidades[e].m->empresa), nomePessoa().toUpper(), ini,
                   dois ? meio : fim});
    if (dois)
      mun.g->insere(QStringLiteral("ZARID_ORDENADOR"),
                    {geraCpf(mun.sorte), QString::number(mun.entidades[e].m->empresa),
                     nomePessoa().toUpper(), meio.addDays(1), fim});
  }
  // The officers already appointed for the next year's accountability period, drawn from a
  // sequence of their own (the rest of the demo is drawn as it would be without them).
  Aleatorio propria(0x0D0ADE5ULL * quint64(mun.ano()));
  std::swap(mun.sorte, propria);
  for (int e = 0; e < mun.entidades.size(); ++e)
    mun.g->insere(QStringLiteral("ZARID_ORDENADOR"),
                  {geraCpf(mun.sorte), QString::number(mun.entidades[e].m->empresa),
                   nomePessoa().toUpper(), fim.addDays(1), fim.addYears(1)});
  std::swap(mun.sorte, propria);
  const QDate cad = mun.inicio();
  for (const auto& f : {std::pair<const char*, const char*>{"01", "SERVIDORES EFETIVOS"},
                        {"02", "SERVIDORES COMISSIONADOS"},
                        {"03", "CONTRATADOS POR EXCEPCIONAL INTERESSE PÚBLICO"},
                        {"04", "APOSENTADOS"},
                        {"05", "PENSIONISTAS"}})
    mun.g->insere(QStringLiteral("ZARID_TIPOFOLHA"), {f.first, QString::fromUtf8(f.second), cad});
}

// Must run before bemIncorporado and AnexosDemo, which read the setor numbers assigned here.
void CadastrosDemo::patrimonio() {
  for (int e = 0; e < mun.entidades.size(); ++e)
    mun.g->insere(QStringLiteral("PT_CADPATD"),
                  {mun.entidades[e].m->empresa, mun.entidades[e].m->nome.toUpper().left(60),
                   mun.entidades[e].m->empresa});
  for (int u = 0; u < mun.unidades.size(); ++u) {
    // Sector numbers are 1-based positions in mun.unidades.
    mun.unidades[u].setor = u + 1;
    mun.g->insere(QStringLiteral("PT_CADPATS"),
                  {u + 1, mun.unidades[u].m->nome.toUpper().left(60),
                   mun.entidades[mun.unidades[u].entidade].m->empresa});
  }
}

void CadastrosDemo::bemIncorporado(const Empenho& e, const QDate& d, Centavos valor,
                                   const QString& descr) {
  const int pat = mun.proxPat++;
  // Defaults to sector 1 when no unit matches; if several units match, the last one wins.
  int setor = 1;
  for (const Unidade& u : mun.unidades)
    if (u.m->codlo() == e.codlo) setor = u.setor;
  mun.g->insere(QStringLiteral("PT_CADPAT"),
                {pat, QStringLiteral("%1").arg(pat, 6, 10, QLatin1Char('0')),
                 descr.toUpper().left(200), QStringLiteral("33110101"), setor});
  mun.g->insere(QStringLiteral("PT_MOVBEM"), {mun.proxMovbem++, pat, "A", d, dinheiro(valor)});
  // The chance is drawn for every asset. About 3% of assets incorporated before November get a
  // return movement with the negated amount 20 to 40 working days later.
  if (mun.sorte.chance(0.03) && d.month() < 11)
    mun.g->insere(
        QStringLiteral("PT_MOVBEM"),
        {mun.proxMovbem++, pat, "B", somaUteis(d, mun.sorte.inteiro(20, 40)), dinheiro(-valor)});
}

QString CadastrosDemo::modalidadePara(const EmpenhoModelo& m, int entidade, Centavos valor,
                                      bool engenharia) {
  // The order of choice is: the model's own modality, then the executive's next pending one, then
  // a choice by amount.
  if (!m.modalidade.isEmpty()) return m.modalidade;
  QStringList& pendentes = engenharia ? modalidadesObra : modalidadesCompra;
  if (!pendentes.isEmpty() && mun.entidades[entidade].m->chave == u'P')
    return pendentes.takeFirst();
  if (engenharia)
    return valor < emCentavos(33000)    ? QStringLiteral("DI02")
           : valor < emCentavos(330000) ? QStringLiteral("CON7")
                                        : QStringLiteral("TOM6");
  // The random coin is drawn only in the two middle bands, e.g. a purchase of 50,000 reais gets
  // CON4 or PP01.
  return valor < emCentavos(17600) ? QStringLiteral("DI01")
         : valor < emCentavos(80000)
             ? (mun.sorte.chance(0.5) ? QStringLiteral("CON4") : QStringLiteral("PP01"))
         : valor < emCentavos(650000)
             ? (mun.sorte.chance(0.5) ? QStringLiteral("TOM3") : QStringLiteral("PE01"))
             : QStringLiteral("CCO2");
}

// The bidding that covers a purchase of `valor` made on `d` from a company.
int CadastrosDemo::licitacao(const EmpenhoModelo& m, int entidade, int codif, Centavos valor,
                             const QDate& d, const QString& objeto, bool engenharia,
                             QString* proclic) {
  // Small purchases without a fixed modality need no bidding: 0 is returned and *proclic is left
  // untouched.
  if (valor < emCentavos(8000) && m.modalidade.isEmpty()) return 0;
  // Reuses the first bidding, in creation order, of the same entity that the creditor won. It must
  // have been homologated on or before d and fewer than 240 days earlier, with a matching modality
  // when the model fixes one.
  for (const Licitacao& l : mun.licitacoes)
    if (l.entidade == entidade && l.vencedores.contains(codif) && l.homologacao <= d &&
        l.homologacao.daysTo(d) < 240 && (m.modalidade.isEmpty() || l.modalidade == m.modalidade)) {
      *proclic = l.numero;
      return l.nlicitacao;
    }
  Licitacao l;
  l.nlicitacao = mun.proxNlicitacao++;
  l.entidade = entidade;
  // The fourth bidding joins another body's price registration ("carona"): its process number
  // is the other body's, with its year.
  const bool carona = mun.licitacoes.size() == 3;
  // The entity's counter still advances for the carona, so the next ordinary bidding skips a
  // number.
  const int numero = mun.entidades[entidade].proxLicitacao++;
  l.numero = carona ? QStringLiteral("%1%2")
                          .arg(mun.sorte.inteiro(10, 99), 4, 10, QLatin1Char('0'))
                          .arg(mun.ano() - 1)
                    : QStringLiteral("%1").arg(numero);
  // The carona skips modalidadePara and so consumes no pending modality.
  l.modalidade = carona ? QStringLiteral("PE01") : modalidadePara(m, entidade, valor, engenharia);
  // Homologation falls 5 to 25 days before d, so the reuse test above accepts this bidding for the
  // purchase that created it.
  l.homologacao = d.addDays(-mun.sorte.inteiro(5, 25));
  l.vencedores << codif;
  // The two extra winners are drawn from mun.pj and may repeat the buyer or each other; the set
  // below writes each participant once.
  for (int i = 0; i < 2; ++i) l.vencedores << mun.sorte.escolhe(mun.pj).codif;
  const int empresa = mun.entidades[entidade].m->empresa;
  const QString obj = objeto.left(200);
  mun.g->insere(QStringLiteral("CADLIC"),
                {l.nlicitacao, tipoLicitacao(l.modalidade), obj.left(60)});
  // NLICITACAO and NUMLIC both get nlicitacao.
  mun.g->insere(QStringLiteral("CADLICITACAO"), {l.nlicitacao, l.nlicitacao, l.numero, l.modalidade,
                                                 carona ? "S" : "N", obj, l.homologacao});
  mun.g->insere(QStringLiteral("TCEPI_LICIT"),
                {empresa, l.numero, l.modalidade, l.homologacao, obj});
  QSet<int> ja;
  for (int v : l.vencedores) {
    if (ja.contains(v)) continue;
    ja.insert(v);
    mun.g->insere(QStringLiteral("TCEPI_PARTICIPANTES"),
                  {empresa, l.numero, l.modalidade, mun.credorInsmf(v)});
  }
  mun.licitacoes << l;
  *proclic = l.numero;
  return l.nlicitacao;
}

int CadastrosDemo::obra(const Empenho& e) {
  // The key is projativ/codlo, so there is one work per action and unit.
  const QString chave = e.projativ + u'/' + e.codlo;
  auto it = obras.constFind(chave);
  if (it != obras.cend()) return it.value();
  const int seq = mun.proxObra++;
  QString nome;
  for (const Acao& a : mun.acoes)
    if (a.projativ == e.projativ) nome = a.nome;
  // NUMERO is the sequence padded to three digits plus the year, e.g. 7 gives "007/" followed by
  // ano(). NUMEROTCE is a random eight-digit number.
  mun.g->insere(QStringLiteral("CADOBRA"),
                {seq, QStringLiteral("%1/%2").arg(seq, 3, 10, QLatin1Char('0')).arg(mun.ano()),
                 QStringLiteral("%1").arg(10000000 + mun.sorte.inteiro(0, 89999999)),
                 nome.toUpper().left(200)});
  obras.insert(chave, seq);
  return seq;
}

// A work of the entity already under way (materials and equipment bought for it), or a new one.
int CadastrosDemo::obraEmAndamento(const Empenho& e) {
  // QMap iterates in key order, so this returns the work with the smallest key whose unit part
  // names a unit of the same entity. Otherwise a work is created for e.
  for (auto it = obras.cbegin(); it != obras.cend(); ++it)
    for (const Unidade& u : mun.unidades)
      if (u.m->codlo() == it.key().section(u'/', 1, 1) && u.entidade == e.entidade)
        return it.value();
  return obra(e);
}

// Reverse lookup by sequence. Returns an empty string when seq is unknown or no action matches its
// projativ part.
QString CadastrosDemo::nomeObra(int seq) const {
  for (auto it = obras.cbegin(); it != obras.cend(); ++it)
    if (it.value() == seq) {
      for (const Acao& a : mun.acoes)
        if (a.projativ == it.key().section(u'/', 0, 0)) return a.nome;
    }
  return QString();
}
