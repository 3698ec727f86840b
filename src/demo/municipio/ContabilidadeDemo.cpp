// The journal of the demo municipality and the entries that only the journal books.
#include "demo/municipio/ContabilidadeDemo.h"

using namespace demo;

// The columns of the journal.
void ContabilidadeDemo::tabelas() {
  mun.g->colunas(QStringLiteral("CONDIA_TCE"),
                 {"SEQUENCIA",  "UG",        "DATAE",       "IE",       "EVENTO",      "CHAVE",
                  "ESTORNO",    "BALCO",     "DEBIT",       "CREDI",    "DISCRI",      "NDOC_TIPO",
                  "ANO_DOC",    "CODLO",     "NDOC",        "NUMLIQ",   "CODRE",       "CONTA",
                  "VINGRUPO",   "VINCODIGO", "FORN_IDENT",  "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                  "CDPROJATIV", "CDCATEC",   "EXERC_COMPET"});
}

void ContabilidadeDemo::linhaDiario(const Lancto& l, const QString& balco, Centavos debito,
                                    Centavos credito) {
  mun.g->insere(QStringLiteral("CONDIA_TCE"), {mun.proxSequencia++,
                                               l.ug,
                                               l.data,
                                               l.ie,
                                               l.evento,
                                               l.chave,
                                               l.estorno ? "S" : "N",
                                               balco,
                                               dinheiro(debito),
                                               dinheiro(credito),
                                               texto(l.historico.left(500)),
                                               QString(l.ndocTipo),
                                               numero(l.anoDoc),
                                               texto(l.codlo),
                                               numero(l.ndoc),
                                               numero(l.numliq),
                                               texto(l.codre),
                                               texto(l.conta),
                                               texto(l.vingrupo),
                                               texto(l.vincodigo),
                                               texto(l.fornIdent),
                                               texto(l.funcao),
                                               texto(l.subfuncao),
                                               texto(l.programa),
                                               texto(l.projativ),
                                               texto(l.catec),
                                               numero(l.exercCompet)});
}

// A balanced pair: `debito` debited and `credito` credited by `valor` (a reversal swaps them).
void ContabilidadeDemo::lanca(const Lancto& l, const QString& debito, const QString& credito,
                              Centavos valor) {
  if (valor == 0) return;
  if (valor < 0) {
    lanca(l, credito, debito, -valor);
    return;
  }
  linhaDiario(l, debito, valor, 0);
  linhaDiario(l, credito, 0, valor);
}

void ContabilidadeDemo::preencheLinha(Lancto& x, const Linha& l) const {
  x.codlo = mun.unidades[l.unidade].m->codlo();
  x.funcao = l.funcao;
  x.subfuncao = l.subfuncao;
  x.programa = l.programa;
  x.projativ = l.projativ;
  x.catec = pontuada(l.elemento, QStringLiteral("00"));
  x.vingrupo = l.fonte.section(u'.', 0, 0);
  x.vincodigo = l.fonte.section(u'.', 1, 1);
  x.exercCompet = mun.ano();
  x.ndocTipo = u'D';
}

Lancto ContabilidadeDemo::lanctoReceita(const LinhaReceita& r, const QDate& d,
                                        const QString& chave) const {
  Lancto x;
  x.ug = mun.entidades[r.entidade].m->empresa;
  x.data = d;
  x.evento = QStringLiteral("6.21-01");
  x.chave = chave;
  x.ndocTipo = u'R';
  x.codre = digitos(r.codre);
  x.vingrupo = r.fonte.section(u'.', 0, 0);
  x.vincodigo = r.fonte.section(u'.', 1, 1);
  x.conta = r.conta >= 0 ? mun.contas[r.conta].m->conta : QString();
  x.exercCompet = mun.ano();
  return x;
}

Lancto ContabilidadeDemo::lanctoEmpenho(const Empenho& e, const QDate& d, const QString& evento,
                                        const QString& chave, const QString& historico) const {
  Lancto l;
  l.ug = mun.entidades[e.entidade].m->empresa;
  l.data = d;
  l.evento = evento;
  l.chave = chave;
  l.historico = historico;
  l.ndocTipo = u'E';
  l.anoDoc = e.data.year();
  l.codlo = e.codlo;
  l.ndoc = e.nempg;
  l.vingrupo = e.fonte.section(u'.', 0, 0);
  l.vincodigo = e.fonte.section(u'.', 1, 1);
  l.fornIdent = digitos(mun.credorInsmf(e.codif));
  l.funcao = e.funcao;
  l.subfuncao = e.subfuncao;
  l.programa = e.programa;
  l.projativ = e.projativ;
  l.catec = e.catec;
  l.exercCompet = e.data.year();
  return l;
}

// The journal's control accounts whose detail no other posting of the demo uses: the
// availability of resources by source of funds (conta-corrente type 3) and the execution of
// programmes and actions by competence year (type 10), booked every month for every entity from
// its first expense line; and the liquidated commitments by liquidation (type 8): every month one
// liquidation of each entity, drawn from a sequence of its own, moves from the commitments
// liquidated to pay to those paid. With the accounts of the other parts the journal then carries
// every conta-corrente type from 0 to 10.
void ContabilidadeDemo::contasDeControle() {
  for (const auto& c : {std::tuple<const char*, const char*, const char*, const char*>{
                            "721110000", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", "D", "(3) "},
                        {"821110000", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", "C", "(3) "},
                        {"791110000", "CONTROLE DA EXECUÇÃO DE PROGRAMAS E AÇÕES", "D", "(10) "},
                        {"891110000", "EXECUÇÃO DE PROGRAMAS E AÇÕES", "C", "(10) "}})
    mun.g->insere(QStringLiteral("CONPLA_TCE"), {std::get<0>(c), QString::fromUtf8(std::get<1>(c)),
                                                 std::get<2>(c), std::get<3>(c), "F"});
  for (int e = 0; e < mun.entidades.size(); ++e) {
    const Linha* linha = nullptr;
    for (const Linha& l : mun.linhas)
      if (l.entidade == e && !l.programa.isEmpty() && l.dotac > 0) {
        linha = &l;
        break;
      }
    if (!linha) continue;
    for (int mes = 1; mes <= 12; ++mes) {
      Lancto x;
      x.ug = mun.entidades[e].m->empresa;
      x.data = QDate(mun.ano(), mes, 28);
      x.evento = QStringLiteral("8.21-01");
      x.chave = QStringLiteral("CONTROLE %1/%2").arg(linha->ficha).arg(mes);
      x.historico =
          QStringLiteral("Controle da execução da ficha %1 no mês %2").arg(linha->ficha).arg(mes);
      preencheLinha(x, *linha);  // its source, programme, action and year
      const Centavos valor = redondo(parte(linha->dotac, 1.0 / 12));
      lanca(x, QStringLiteral("721110000"), QStringLiteral("821110000"), valor);
      lanca(x, QStringLiteral("791110000"), QStringLiteral("891110000"), valor);
    }
  }
  // Conta-corrente type 8: the liquidation's year, unit, commitment and number.
  Aleatorio propria(0xC0A7A8ULL * quint64(mun.ano()));
  for (int e = 0; e < mun.entidades.size(); ++e)
    for (int mes = 1; mes <= 12; ++mes) {
      QVector<const LiquidacaoFeita*> doMes;
      for (const LiquidacaoFeita& q : mun.liquidacoesFeitas)
        if (q.entidade == e && q.data.year() == mun.ano() && q.data.month() == mes) doMes << &q;
      if (doMes.isEmpty()) continue;
      const LiquidacaoFeita& q = *doMes[propria.inteiro(0, int(doMes.size()) - 1)];
      const Linha* linha = nullptr;
      for (const Linha& l : mun.linhas)
        if (l.ficha == q.ficha) {
          linha = &l;
          break;
        }
      if (!linha) continue;
      Lancto x;
      x.ug = mun.entidades[e].m->empresa;
      x.data = q.data;
      x.evento = QStringLiteral("6.22-09");
      x.chave = QStringLiteral("CONTROLE LIQUIDACAO %1/%2").arg(q.pkemp).arg(q.numsub);
      x.historico =
          QStringLiteral("Controle da liquidação %1 do empenho %2").arg(q.numsub).arg(q.nempg);
      preencheLinha(x, *linha);
      x.ndocTipo = u'E';
      x.anoDoc = mun.ano();
      x.ndoc = q.nempg;
      x.numliq = q.numsub;
      lanca(x, QStringLiteral("622920103"), QStringLiteral("622920104"),
            redondo(propria.inteiro(50, 900) * 100));
    }
}

// The closing entries of the year (IE 32), on its last day: the credit still available in every
// expense line closes against its appropriation.
void ContabilidadeDemo::encerramentoDoExercicio() {
  const QDate fim(mun.ano(), 12, 31);
  for (const Linha& l : mun.linhas) {
    Lancto x;
    x.ug = mun.entidades[l.entidade].m->empresa;
    x.data = fim;
    x.ie = 32;
    x.evento = QStringLiteral("5.22-99");
    x.chave = QStringLiteral("ENCERRAMENTO %1").arg(l.ficha);
    x.historico = QStringLiteral("Encerramento do crédito disponível da ficha %1").arg(l.ficha);
    preencheLinha(x, l);
    lanca(x, QStringLiteral("622110000"), QStringLiteral("522110000"), l.disponivel());
  }
}
