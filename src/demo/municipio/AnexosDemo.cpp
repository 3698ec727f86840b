// What the court's annexes need beyond the year's bookkeeping: real estate incorporated by the
// executive (one property acquired and given back within March, which the annex of assets leaves
// out) and an extraordinary credit among the special ones the decrees open. Draws nothing at
// random and changes no amount the export files carry.
#include "demo/municipio/AnexosDemo.h"

using namespace demo;

void AnexosDemo::dadosDosAnexos() {
  int setor = 1;
  for (const Unidade& u : mun.unidades)
    if (mun.entidades[u.entidade].m->chave == u'P') {
      setor = u.setor;
      break;
    }
  struct Imovel {
    const char* descricao;
    const char* balco;
    int mes, dia;
    Centavos valor;
    int devolvido;  // day of March it was given back; 0: kept
  };
  const Imovel imoveis[] = {
      {"TERRENO URBANO NA RUA PROJETADA, LOTE 12, PARA A CRECHE MUNICIPAL", "33120101", 3, 14,
       emCentavos(85000), 0},
      {"PRÉDIO DO ANTIGO MERCADO PÚBLICO, RECEBIDO EM DOAÇÃO", "33120102", 3, 6, emCentavos(240000),
       27},
      {"GALPÃO PARA A GARAGEM DA FROTA MUNICIPAL", "33120102", 8, 9, emCentavos(132500), 0},
  };
  for (const Imovel& i : imoveis) {
    const int pat = mun.proxPat++;
    mun.g->insere(QStringLiteral("PT_CADPAT"),
                  {pat, QStringLiteral("%1").arg(pat, 6, 10, QLatin1Char('0')),
                   QString::fromUtf8(i.descricao), QString::fromLatin1(i.balco), setor});
    mun.g->insere(QStringLiteral("PT_MOVBEM"),
                  {mun.proxMovbem++, pat, "A", QDate(mun.ano(), i.mes, i.dia), dinheiro(i.valor)});
    if (i.devolvido)
      mun.g->insere(
          QStringLiteral("PT_MOVBEM"),
          {mun.proxMovbem++, pat, "B", QDate(mun.ano(), i.mes, i.devolvido), dinheiro(-i.valor)});
  }
  // The first line a special credit opened becomes an extraordinary one.
  mun.g->executa(QStringLiteral(
      "UPDATE DESDIS SET CREDITO = 'EX' WHERE FICHA = (SELECT MIN(D.FICHA) FROM DESDIS D "
      "WHERE D.CREDITO = 'ES' AND D.EXTRA = 'N')"));
}
