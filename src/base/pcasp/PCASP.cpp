/*
 * Holds the PCASP rules of one state and year. The data access gives rows as DadosConsulta.
 * Configura reads the client's flags once and decides which state's revenue, expense and plan rows
 * apply. Every query method calls Configura first and then filters the PCASP tables by that UF and
 * the year. Category and revenue codes are normalised to the state's key format before each
 * look-up. Per-state constants (code lengths, masks, source filters) come from fixed lists of
 * state codes.
 */
#include "base/pcasp/PCASP.h"

#include <array>

// ---- Rows of a look-up ------------------------------------------------------------------------

QVariant DadosConsulta::valor(int linha, int coluna) const {
  // A row or column out of range gives an empty QVariant rather than failing, so a look-up on an
  // empty result reads as null.
  if (linha < 0 || linha >= linhas.size()) return {};
  const auto& l = linhas[linha];
  if (coluna < 0 || coluna >= l.size()) return {};
  return l[coluna];
}

QVariant DadosConsulta::valor(int linha, const QString& coluna) const {
  // The first column whose name matches ignoring case is used. An unknown name gives an empty
  // QVariant.
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].compare(coluna, Qt::CaseInsensitive) == 0) return valor(linha, i);
  return {};
}

// ---- States -----------------------------------------------------------------------------------

namespace {

// The position in this list is the TPCASPUF value, since UFDoCodigo and CodigoDaUF convert by
// index. Reordering it changes what every enum value means.
const std::array<const char*, 27> kCodigosUF = {
    "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The list of codes is built on first use and kept for the life of the process.
const QStringList& ListaUF() {
  // Built on the first call and then kept for the life of the process.
  static const QStringList lista = [] {
    QStringList l;
    for (const char* c : kCodigosUF) l << QString::fromLatin1(c);
    return l;
  }();
  return lista;
}

// Exact, case-sensitive match against each code.
bool UmDe(const QString& codigo, std::initializer_list<const char*> codigos) {
  for (const char* c : codigos)
    if (codigo == QLatin1String(c)) return true;
  return false;
}

// The per-state tables; a code outside the 27 gets the row of "every other UF".
int TamanhoReceitaDoCodigo(const QString& uf) {
  // For example, "AL" gives 16, "PR" 12, and "SP" or an unknown code 8.
  if (UmDe(uf, {"AL", "TO"})) return 16;
  if (UmDe(uf, {"RO", "RS"})) return 14;
  if (UmDe(uf, {"PR"})) return 12;
  if (UmDe(uf, {"MT", "PA"})) return 10;
  return 8;
}

QString SubdesdobroDoCodigo(const QString& uf) {
  // The lengths are 8, 6, 4 and 2 zeros, in the same state groups as the revenue code length.
  if (UmDe(uf, {"AL", "TO"})) return QStringLiteral("00000000");
  if (UmDe(uf, {"RO", "RS"})) return QStringLiteral("000000");
  if (UmDe(uf, {"PR", "MT", "PA"})) return QStringLiteral("0000");
  return QStringLiteral("00");
}

// Rule columns name the account column as a comment; the journal's account column is BALCO.
QString ComContaDoDiario(QString filtro) {
  // Every occurrence of the marker is replaced.
  return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

}  // namespace

std::optional<TPCASPUF> UFDoCodigo(const QString& codigo) {
  // Only an exact upper-case code is found, so "pb" or "" gives nullopt.
  const int i = ListaUF().indexOf(codigo);
  if (i < 0) return std::nullopt;
  return static_cast<TPCASPUF>(i);
}

// The value must be one of the 27 indices, because at() is given no bound check.
QString CodigoDaUF(TPCASPUF uf) { return ListaUF().at(static_cast<int>(uf)); }

int TamanhoCodigoReceita(TPCASPUF uf) { return TamanhoReceitaDoCodigo(CodigoDaUF(uf)); }

QString SubdesdobroPadrao(TPCASPUF uf) { return SubdesdobroDoCodigo(CodigoDaUF(uf)); }

// ---- Category and code parsing ----------------------------------------------------------------

namespace {

// Code 0 is not a blank: a NUL character is kept inside a part.
bool EhBranco(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// Delimited text split as the suite's string lists split it when the delimiter is not strict:
// a blank (codes 1 to 32) ends a part as the delimiter does, blanks around a part are skipped,
// two delimiters in a row give an empty part and a delimiter at the end gives a last empty part.
// "3.3.90.39 01" gives 3, 3, 90, 39, 01.
QStringList PartesNaoEstritas(const QString& texto, QChar delimitador) {
  QStringList partes;
  int p = 0;
  const int n = int(texto.size());
  while (p < n && EhBranco(texto[p])) ++p;
  while (p < n) {
    const int inicio = p;
    while (p < n && texto[p].unicode() > 32 && texto[p] != delimitador) ++p;
    partes << texto.mid(inicio, p - inicio);
    while (p < n && EhBranco(texto[p])) ++p;
    // A trailing delimiter adds the final empty part here. Two delimiters in a row leave p on the
    // second one, where the next part ends at once, giving an empty part.
    if (p < n && texto[p] == delimitador) {
      if (p + 1 == n) partes << QString();
      do {
        ++p;
      } while (p < n && EhBranco(texto[p]));
    }
  }
  return partes;
}

}  // namespace

TCatec::TCatec(const QString& valor) {
  // An empty value leaves every field empty.
  if (valor.isEmpty()) return;
  const QStringList partes = PartesNaoEstritas(valor, u'.');
  QString* destino[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
  // Parts past the fifth are appended to Subdesdobro without a separator. For example,
  // "3.3.90.39.01.02.03" gives Desdobro "01" and Subdesdobro "0203".
  for (int i = 0; i < partes.size(); ++i) {
    if (i < 5)
      *destino[i] = partes[i];
    else
      Subdesdobro += partes[i];
  }
}

QString TCatec::ToString() const {
  // The first four fields are always joined, even when empty, so TCatec("3.3") prints "3.3..".
  QString s = QStringList{Categoria, Grupo, Modalidade, Elemento}.join(u'.');
  if (!Desdobro.isEmpty()) s += u'.' + Desdobro;
  if (!Subdesdobro.isEmpty()) s += u'.' + Subdesdobro;
  return s;
}

namespace {
QString CatecDoEstado(const TCatec& c, const QString& uf) {
  return c.Categoria + c.Grupo + c.Modalidade + c.Elemento + c.Desdobro +
         (c.Subdesdobro.isEmpty() ? SubdesdobroDoCodigo(uf) : c.Subdesdobro);
}

QString CodreDoEstado(const TCodre& c, const QString& uf) {
  // Dots are removed and the state's length cuts the rest. For example, "1.1.1.2.50.0.1.00"
  // becomes "1112500100" and, for a state of length 8, "11125001".
  return QString(c.Codre).remove(u'.').left(TamanhoReceitaDoCodigo(uf));
}
}  // namespace

QString TCatec::ToString(TPCASPUF uf) const { return CatecDoEstado(*this, CodigoDaUF(uf)); }

QString TCodre::ToString(TPCASPUF uf) const { return CodreDoEstado(*this, CodigoDaUF(uf)); }

// ---- The model --------------------------------------------------------------------------------

// Not known to this system: no entity matches, and every MG entity gets the source key of the
// later years.
const QString kCnpjFonteAgrupadaMG;

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio,
               std::shared_ptr<IPCASPDataAccess> DataAccess)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FEstado(Estado) {}

bool TPCASP::estadoEm(std::initializer_list<const char*> codigos) const {
  return UmDe(FEstado, codigos);
}

// Runs once per object. FConfigurado is set only at the end, so if a query throws, the next call
// tries again.
void TPCASP::Configura() {
  if (FConfigurado) return;
  const DadosConsulta cli =
      FDataAccess->ConsultaBase(QStringLiteral("select pcasp from cadcli"), {});
  const bool pcaspAtivo = cli.valor(0, 0).toString() == QLatin1String("S");

  QString filtroFonte;
  if (estadoEm({"MG"})) {
    const DadosConsulta cgc =
        FDataAccess->ConsultaBase(QStringLiteral("select cgc from cadcli"), {});
    // The grouped source key is used only when this constant is set, the client's cgc equals it,
    // and the year is 2017 or earlier. Any other MG entity gets the split foncodigo and vingrupo
    // key.
    const bool agrupada = !kCnpjFonteAgrupadaMG.isEmpty() &&
                          cgc.valor(0, 0).toString() == kCnpjFonteAgrupadaMG && ano() <= 2017;
    filtroFonte = agrupada ? QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ")
                           : QStringLiteral(
                                 " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  "
                                 "SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
  }

  const DadosConsulta est = FDataAccess->ConsultaPCASP(
      QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                     "from ESTADOS_PCASP where uf = ?"),
      {FEstado});
  const auto padrao = [&](int coluna) { return est.valor(0, coluna).toString().trimmed() == u"S"; };
  const bool antesDe2014 = ano() < 2014;
  // RR, PI and PB before 2014 always take SP's rules. Otherwise a 'S' flag selects SP and anything
  // else the state itself. For example, PB 2015 with UTILIZA_RECEITA_PADRAO 'N' uses PB.
  const auto ufDaRegra = [&](bool usaPadrao) {
    if (estadoEm({"RR", "PI", "PB"}) && antesDe2014) return QStringLiteral("SP");
    return usaPadrao ? QStringLiteral("SP") : FEstado;
  };
  F_UF_RECEITA = ufDaRegra(padrao(0));
  F_UF_DESPESA = ufDaRegra(padrao(1));
  // The plan rule also covers PE before 2014, which the revenue and expense rules do not.
  if ((estadoEm({"RR", "PI", "PB", "PE"}) && antesDe2014) || padrao(2)) {
    F_UF_PLANO = QStringLiteral("SP");
    FUtilizaPlanoPadrao = true;
  } else {
    F_UF_PLANO = FEstado;
    FUtilizaPlanoPadrao = false;
  }
  FPCASPAtivo = pcaspAtivo;
  FFiltroFonte = filtroFonte;
  FConfigurado = true;
}

bool TPCASP::UtilizaPcasp() {
  // The answer is computed once and cached. FCunsultaUtilizaPcasp is cleared after the first
  // computation.
  if (!FCunsultaUtilizaPcasp) return FUtilizaPcasp;
  Configura();
  bool usa;
  // PA in 2014 uses PCASP whenever CADCLI's pcasp flag is 'S', without looking at its starting
  // year.
  if (FExercicio == u"2014" && estadoEm({"PA"}) && FPCASPAtivo) {
    usa = true;
  } else {
    const DadosConsulta d = FDataAccess->ConsultaPCASP(
        QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ?"), {FEstado});
    // The starting year and the exercise are compared as text, which orders four-digit years as
    // numbers.
    usa = d.valor(0, 0).toString() <= FExercicio;
  }
  FUtilizaPcasp = usa;
  FCunsultaUtilizaPcasp = false;
  return FUtilizaPcasp;
}

bool TPCASP::UtilizaPcaspGrupoEstados() {
  // PCASP in use and the state in this fixed group.
  return UtilizaPcasp() && estadoEm({"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

bool TPCASP::UtilizaPlanoPadrao() {
  Configura();
  return FUtilizaPlanoPadrao;
}

QString TPCASP::UFReceita() {
  Configura();
  return F_UF_RECEITA;
}

QString TPCASP::UFDespesa() {
  Configura();
  return F_UF_DESPESA;
}

QString TPCASP::UFPlano() {
  Configura();
  return F_UF_PLANO;
}

QString TPCASP::FiltroFonte() {
  Configura();
  return FFiltroFonte;
}

// A key is compared as text of any length (a key longer than the column matches no row).
TPCASPDespesaResult TPCASP::ConsultaDespesa(const QString& Catec) {
  Configura();
  // The key uses the entity's own state for the subdesdobro length, while the row is searched
  // under F_UF_DESPESA.
  const QString chave = CatecDoEstado(TCatec(Catec), FEstado);
  const DadosConsulta d = FDataAccess->ConsultaPCASP(
      QStringLiteral(
          "select * from TABCATEC where CATEC = CAST(? AS VARCHAR(200)) and uf = ? and ano = ? "),
      {chave, F_UF_DESPESA, ano()});
  TPCASPDespesaResult r;
  // No matching row leaves every field of the result empty.
  if (d.vazio()) return r;
  r.FiltroDebito = ComContaDoDiario(d.texto(0, QStringLiteral("EMPENHO_DEBITO")));
  r.FiltroCredito = ComContaDoDiario(d.texto(0, QStringLiteral("EMPENHO_CREDITO")));
  r.ContaDebito = d.texto(0, QStringLiteral("CONTA_VARIACAO"));
  r.ContaCredito = d.texto(0, QStringLiteral("CONTA_COMPETEN"));
  return r;
}

TPCASPReceitaResult TPCASP::ConsultaReceita(const QString& Codre) {
  Configura();
  const QString chave = CodreDoEstado(TCodre(Codre), FEstado).remove(u'.');
  const DadosConsulta d = FDataAccess->ConsultaPCASP(
      QStringLiteral(
          "select * from tabreceita where codre = CAST(? AS VARCHAR(200)) and uf = ? and ano = ? "),
      {chave, F_UF_RECEITA, ano()});
  TPCASPReceitaResult r;
  if (d.vazio()) return r;
  r.FILTRO_BALCO_PATRIM_V = ComContaDoDiario(d.texto(0, QStringLiteral("FILTRO_VARIACAO")));
  r.FILTRO_BALCO_PATRIM_C = ComContaDoDiario(d.texto(0, QStringLiteral("FILTRO_COMPETEN")));
  r.CONTA_BALCO_PATRIM_V = d.texto(0, QStringLiteral("CONTA_VARIACAO"));
  r.CONTA_BALCO_PATRIM_C = d.texto(0, QStringLiteral("CONTA_COMPETEN"));
  return r;
}

QString TPCASP::ContaCreditoGrupo(const QString& Conta) {
  Configura();
  // Within a group the debit row comes first, so that the next row is its credit pair.
  const DadosConsulta d = FDataAccess->ConsultaPCASP(
      QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE "
                     "'2%' AND ANO=? AND UF = ? ORDER BY GRUPO, D_C DESC"),
      {ano() - 1, F_UF_PLANO});
  for (int i = 0; i < d.linhas.size(); ++i) {
    // The first row with this account decides. An account found as a credit row, or not found at
    // all, gives an empty text.
    if (d.texto(i, QStringLiteral("CONTA")) != Conta) continue;
    if (d.texto(i, QStringLiteral("D_C")).trimmed() != u"D") return {};
    // A debit row with no row after it has no pair.
    if (i + 1 >= d.linhas.size()) return {};
    return d.texto(i + 1, QStringLiteral("CONTA"));
  }
  return {};
}

QVariant TPCASP::ArquivoAuxiliar(const QString& NomeArquivo) {
  // The file name is upper-cased before the look-up, and only the first row's dados is returned.
  // This reads no UF, so Configura is not needed.
  const DadosConsulta d = FDataAccess->ConsultaPCASP(
      QStringLiteral("select codigo,dados from arq_aux where nomearq = CAST(? AS VARCHAR(200))"),
      {NomeArquivo.toUpper()});
  if (d.vazio()) return {};
  return d.valor(0, QStringLiteral("dados"));
}

QString TPCASP::FiltroFontesEstado(const QString& Alias) const {
  const QString& a = Alias;
  // The result is an SQL condition on the given alias, or empty for states with no filter. For
  // example, alias "C" in BA gives " ( CAST(C.FONCODIGO AS INTEGER) IN (0) ) ".
  if (estadoEm({"BA"}))
    return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (0) ) ");
  if (estadoEm({"CE"}))
    return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (1) ) ");
  if (estadoEm({"GO"}))
    return QStringLiteral(" ((CAST(") + a +
           QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ") +
           QStringLiteral(" (CAST(") + a +
           QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + a +
           QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");
  if (estadoEm({"MT", "MS"}))
    return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONCODIGO AS INTEGER) IN (0,1) ) ");
  if (estadoEm({"PA"}))
    return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONGRUPO AS INTEGER) IN (1,3) ) ");
  if (estadoEm({"PI", "RR"}))
    return QStringLiteral(" ( CAST(") + a + QStringLiteral(".FONGRUPO AS INTEGER) IN (1,901) ) ");
  if (estadoEm({"SP"}))
    return QStringLiteral(" ( CAST(") + a +
           QStringLiteral(".FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
  // As integers, 0001 and 0020 are compared as 1 and 20.
  if (estadoEm({"RS"}))
    return QStringLiteral(" ( CAST(") + a +
           QStringLiteral(".FONCODIGO AS INTEGER) IN (0001,0020) ) ");
  return {};
}

// The default subdesdobro's length: 8, 6, 4 or 2 depending on the state.
int TPCASP::TamanhoSubdesdobro(const QString& Uf) { return int(SubdesdobroDoCodigo(Uf).size()); }

// ---- Revenue code structure -------------------------------------------------------------------

bool TPCASP::NovaEstruturaReceita() const { return ano() >= (estadoEm({"TO"}) ? 2019 : 2018); }

int TPCASP::NiveisReceita() const {
  // Under the new structure, for example, BA has 10 levels. Under the old one, PR has 9. States
  // not listed get 8 (new) or 7 (old).
  if (NovaEstruturaReceita()) {
    if (estadoEm({"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
    if (estadoEm({"BA"})) return 10;
    if (estadoEm({"AC", "CE", "PA", "RN"})) return 9;
    return 8;
  }
  if (estadoEm({"TO", "AL"})) return 11;
  if (estadoEm({"RO", "RS"})) return 10;
  if (estadoEm({"PR"})) return 9;
  if (estadoEm({"MT", "PA", "AC"})) return 8;
  return 7;
}

QString TPCASP::MascaraReceita() const {
  const int niveis = NiveisReceita();
  // The level count picks the mask. Counts below the listed cases, which is 8 under the new
  // structure and 7 under the old, fall to the shortest mask.
  if (NovaEstruturaReceita()) {
    switch (niveis) {
      case 11:
        return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
      case 10:
        return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
      case 9:
        return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
      default:
        return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
    }
  }
  switch (niveis) {
    case 11:
      return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 10:
      return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 9:
      return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    case 8:
      return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    default:
      return QStringLiteral("0000\\.00\\.00\\.00;1;_");
  }
}

// ---- Conta-corrente catalogue -----------------------------------------------------------------

QVariant TPCASP::ContaCorrente(int Tipo, const QString& Modo) {
  // The catalogue is chosen by the plan UF, not the entity's state, so a state on the standard
  // plan is answered as SP.
  Configura();
  return CatalogoContaCorrente(F_UF_PLANO, ano(), Tipo, Modo);
}
