#pragma once
// Small helpers every part of the demo municipality uses: amounts in cents and the column values
// they become, working days of the Paraíba calendar, CPF, CNPJ and NF-e access keys, and the
// journal entry that every posting of the demo fills.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

class Aleatorio;

namespace demo {

using Centavos = qint64;

// Column values: an amount with two decimals; an empty text, an invalid date and a number that is
// not positive are written as NULL.
QVariant dinheiro(Centavos c);
QVariant texto(const QString& s);
QVariant data(const QDate& d);
QVariant numero(int v);

QString digitos(const QString& s);

Centavos emCentavos(double reais);
Centavos parte(Centavos v, double fracao);
// An amount rounded down to a multiple of `passo` (budget figures are written in whole reais).
Centavos redondo(Centavos v, Centavos passo = 100);

// The name of month `mes` (1 to 12), in lower case.
QString nomeDoMes(int mes);

// Working days: Monday to Friday but the national and local holidays.
bool diaUtil(const QDate& d);
QDate proximoUtil(QDate d);
QDate somaUteis(QDate d, int n);
QDate ultimoUtil(int ano, int mes);
// The working day on or before `dia` of the month.
QDate utilAte(int ano, int mes, int dia);
QVector<QDate> diasUteis(int ano, int mes);

// CPF and CNPJ with valid check digits, as digits and formatted.
QString geraCpf(Aleatorio& a);
QString formataCpf(const QString& n);
QString completaCnpj(QString n12);
QString geraCnpj(Aleatorio& a);
QString formataCnpj(const QString& n);

// The 44-digit access key of an electronic invoice.
QString chaveNfe(const QDate& d, const QString& cnpj, int numero, Aleatorio& a);

// A category with its sub-element: "3.3.90.30" and "01" give "3.3.90.30.01".
QString pontuada(const QString& elemento, const QString& desdobro);

// A journal entry being written: entity, date, kind, event and key, and the detail columns that
// identify the conta-corrente of every account it moves.
struct Lancto {
  int ug = 0;
  QDate data;
  int ie = 1;
  QString evento, chave, historico;
  bool estorno = false;
  QChar ndocTipo = u'E';
  int anoDoc = 0;
  QString codlo;
  int ndoc = 0;
  int numliq = 0;
  QString codre, conta, vingrupo, vincodigo, fornIdent;
  QString funcao, subfuncao, programa, projativ, catec;
  int exercCompet = 0;
};

}  // namespace demo
