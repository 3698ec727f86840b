// The journal's control accounts whose detail no other posting of the demo uses: the
// availability of resources by source of funds (conta-corrente type 3) and the execution of
// programmes and actions by competence year (type 10), booked every month for every entity from
// its first expense line; and the liquidated commitments by liquidation (type 8): every month one
// liquidation of each entity, drawn from a sequence of its own, moves from the commitments
// liquidated to pay to those paid. With the accounts of the other parts the journal then carries
// every conta-corrente type from 0 to 10.
#include "demo/municipio/EstadoMunicipio.h"

using namespace demo;

void MunicipioDemo::Impl::contabilidade() {
  for (const auto& c : {std::tuple<const char*, const char*, const char*, const char*>{
                            "721110000", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", "D", "(3) "},
                        {"821110000", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", "C", "(3) "},
                        {"791110000", "CONTROLE DA EXECUÇÃO DE PROGRAMAS E AÇÕES", "D", "(10) "},
                        {"891110000", "EXECUÇÃO DE PROGRAMAS E AÇÕES", "C", "(10) "}})
    g->insere(QStringLiteral("CONPLA_TCE"), {std::get<0>(c), QString::fromUtf8(std::get<1>(c)),
                                             std::get<2>(c), std::get<3>(c), "F"});
  for (int e = 0; e < entidades.size(); ++e) {
    const Linha* linha = nullptr;
    for (const Linha& l : linhas)
      if (l.entidade == e && !l.programa.isEmpty() && l.dotac > 0) {
        linha = &l;
        break;
      }
    if (!linha) continue;
    for (int mes = 1; mes <= 12; ++mes) {
      Lancto x;
      x.ug = entidades[e].m->empresa;
      x.data = QDate(ano(), mes, 28);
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
  Aleatorio propria(0xC0A7A8ULL * quint64(ano()));
  for (int e = 0; e < entidades.size(); ++e)
    for (int mes = 1; mes <= 12; ++mes) {
      QVector<const LiquidacaoFeita*> doMes;
      for (const LiquidacaoFeita& q : liquidacoesFeitas)
        if (q.entidade == e && q.data.year() == ano() && q.data.month() == mes) doMes << &q;
      if (doMes.isEmpty()) continue;
      const LiquidacaoFeita& q = *doMes[propria.inteiro(0, int(doMes.size()) - 1)];
      const Linha* linha = nullptr;
      for (const Linha& l : linhas)
        if (l.ficha == q.ficha) {
          linha = &l;
          break;
        }
      if (!linha) continue;
      Lancto x;
      x.ug = entidades[e].m->empresa;
      x.data = q.data;
      x.evento = QStringLiteral("6.22-09");
      x.chave = QStringLiteral("CONTROLE LIQUIDACAO %1/%2").arg(q.pkemp).arg(q.numsub);
      x.historico = QStringLiteral("Controle da liquidação %1 do empenho %2").arg(q.numsub).arg(q.nempg);
      preencheLinha(x, *linha);
      x.ndocTipo = u'E';
      x.anoDoc = ano();
      x.ndoc = q.nempg;
      x.numliq = q.numsub;
      lanca(x, QStringLiteral("622920103"), QStringLiteral("622920104"), redondo(propria.inteiro(50, 900) * 100));
    }
}
