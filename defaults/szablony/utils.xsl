<?xml version="1.0" encoding="UTF-8"?>
<!--
  The common part of the trade-document printouts.  A document's sheet
  imports this one and calls the template "dokument" with its kind:
  faktura, korekta, rachunek, paragon, dowod, zamowienie, kosztorys,
  eksportowa.  A sheet may override any named template below.

  The print XML is the element Dokument; its attribute Język chooses the
  language of the captions (pl, en).
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:msxsl="urn:schemas-microsoft-com:xslt"
    exclude-result-prefixes="msxsl">

  <xsl:include href="mojafirma.xsl"/>

  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:decimal-format name="pl" decimal-separator="," grouping-separator="&#160;"/>

  <xsl:variable name="jezyk">
    <xsl:choose>
      <xsl:when test="/*/@Język = 'en'">en</xsl:when>
      <xsl:otherwise>pl</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- Captions in both languages. -->
  <xsl:variable name="napisy">
    <n k="sprzedawca" pl="Sprzedawca" en="Seller"/>
    <n k="nabywca" pl="Nabywca" en="Buyer"/>
    <n k="dostawca" pl="Dostawca" en="Supplier"/>
    <n k="zamawiajacy" pl="Zamawiający" en="Ordering party"/>
    <n k="odbiorca" pl="Odbiorca" en="Recipient"/>
    <n k="nip" pl="NIP" en="VAT No."/>
    <n k="regon" pl="REGON" en="REGON"/>
    <n k="bdo" pl="BDO" en="BDO"/>
    <n k="miejsce" pl="Miejsce wystawienia" en="Place of issue"/>
    <n k="data-wyst" pl="Data wystawienia" en="Date of issue"/>
    <n k="data-dupl" pl="Data wystawienia duplikatu" en="Date of duplicate"/>
    <n k="data-sprz" pl="Data sprzedaży" en="Date of sale"/>
    <n k="duplikat" pl="DUPLIKAT" en="DUPLICATE"/>
    <n k="transport" pl="Środek transportu" en="Means of transport"/>
    <n k="oznaczenia" pl="Oznaczenia" en="Marks"/>
    <n k="mpp" pl="mechanizm podzielonej płatności" en="split payment"/>
    <n k="lp" pl="Lp." en="No."/>
    <n k="nazwa" pl="Nazwa towaru lub usługi" en="Description of goods or services"/>
    <n k="jm" pl="J.m." en="Unit"/>
    <n k="ilosc" pl="Ilość" en="Quantity"/>
    <n k="cena-netto" pl="Cena jedn. netto" en="Unit net price"/>
    <n k="cena-brutto" pl="Cena jedn. brutto" en="Unit gross price"/>
    <n k="cena" pl="Cena jedn." en="Unit price"/>
    <n k="rabat" pl="Rabat %" en="Discount %"/>
    <n k="cena-rab" pl="Cena po rabacie" en="Price after discount"/>
    <n k="wart-netto" pl="Wartość netto" en="Net value"/>
    <n k="stawka" pl="Stawka VAT" en="VAT rate"/>
    <n k="kwota-vat" pl="Kwota VAT" en="VAT amount"/>
    <n k="wart-brutto" pl="Wartość brutto" en="Gross value"/>
    <n k="wartosc" pl="Wartość" en="Value"/>
    <n k="uwagi-poz" pl="Uwagi" en="Remarks"/>
    <n k="opakowanie" pl="Opakowanie" en="Packaging"/>
    <n k="il-opak" pl="Liczba opakowań" en="Packages"/>
    <n k="waga-tow" pl="Waga towaru" en="Goods weight"/>
    <n k="waga-opak" pl="Waga opakowań" en="Packaging weight"/>
    <n k="wagi-razem" pl="Łączna waga towaru / opakowań" en="Total weight of goods / packaging"/>
    <n k="w-tym" pl="W tym" en="Including"/>
    <n k="razem" pl="Razem" en="Total"/>
    <n k="zestawienie" pl="Zestawienie sprzedaży według stawek VAT" en="Summary by VAT rate"/>
    <n k="roznica" pl="Różnica (po korekcie − przed korektą)" en="Difference (after − before)"/>
    <n k="do-zaplaty" pl="Razem do zapłaty" en="Total due"/>
    <n k="do-zwrotu" pl="Razem do zwrotu" en="Total to refund"/>
    <n k="razem-zaplacono" pl="Razem zapłacono" en="Total paid"/>
    <n k="razem-brutto" pl="Razem wartość brutto" en="Total gross value"/>
    <n k="razem-netto" pl="Razem wartość" en="Total value"/>
    <n k="slownie" pl="Słownie" en="In words"/>
    <n k="zaplacono" pl="Zapłacono" en="Paid"/>
    <n k="pozostalo" pl="Pozostało do zapłaty" en="Balance due"/>
    <n k="w-tym-netto" pl="w tym netto" en="of which net"/>
    <n k="w-tym-vat" pl="VAT" en="VAT"/>
    <n k="splata" pl="Wpłata" en="Payment"/>
    <n k="sposob" pl="Sposób zapłaty" en="Payment method"/>
    <n k="termin" pl="Termin zapłaty" en="Payment due"/>
    <n k="konto" pl="Numer konta" en="Bank account"/>
    <n k="bank" pl="Bank" en="Bank"/>
    <n k="swift" pl="SWIFT" en="SWIFT"/>
    <n k="kurs" pl="Kurs waluty" en="Exchange rate"/>
    <n k="vat-pln" pl="Kwota VAT w złotych" en="VAT amount in PLN"/>
    <n k="oo" pl="odwrotne obciążenie" en="reverse charge"/>
    <n k="uwagi" pl="Uwagi" en="Remarks"/>
    <n k="pojemniki" pl="Liczba pojemników" en="Containers"/>
    <n k="wystawil" pl="Wystawił(a)" en="Issued by"/>
    <n k="odebral" pl="Odebrał(a)" en="Received by"/>
    <n k="podpis-wyst" pl="podpis osoby upoważnionej do wystawienia" en="signature of the person authorised to issue"/>
    <n k="podpis-odb" pl="podpis osoby upoważnionej do odbioru" en="signature of the person authorised to receive"/>
    <n k="przyczyna" pl="Przyczyna korekty" en="Reason for correction"/>
    <n k="dotyczy" pl="Dotyczy" en="Relates to"/>
    <n k="z-dnia" pl="z dnia" en="of"/>
    <n k="nr" pl="nr" en="No."/>
    <n k="przed" pl="Przed korektą" en="Before correction"/>
    <n k="po" pl="Po korekcie" en="After correction"/>
    <n k="proforma" pl="Dokument nie jest fakturą VAT" en="This document is not a VAT invoice"/>
    <n k="ciag" pl="ciąg dalszy na następnej stronie" en="continued on the next page"/>
    <n k="strona-od" pl="Pozycje od" en="Positions from"/>
    <n k="grupa" pl="Razem grupa" en="Group total"/>
    <n k="bez-faktury" pl="Dokument bez faktury" en="Document without invoice"/>
    <n k="paragon" pl="Paragon" en="Receipt"/>
    <n k="kosztorys" pl="Kosztorys" en="Cost estimate"/>
    <n k="zamowienie" pl="Zamówienie" en="Order"/>
    <n k="dowod" pl="Dowód dostawy" en="Delivery note"/>
    <n k="rachunek" pl="Rachunek" en="Bill"/>
    <n k="faktura" pl="Faktura" en="Invoice"/>
  </xsl:variable>

  <xsl:variable name="t-drzewo">
    <xsl:for-each select="msxsl:node-set($napisy)/n">
      <t k="{@k}">
        <xsl:choose>
          <xsl:when test="$jezyk = 'en'"><xsl:value-of select="@en"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="@pl"/></xsl:otherwise>
        </xsl:choose>
      </t>
    </xsl:for-each>
  </xsl:variable>
  <!-- $t[@k='...'] is the caption in the printout's language. -->
  <xsl:variable name="t" select="msxsl:node-set($t-drzewo)/t"/>

  <xsl:variable name="waluta" select="/*/Waluta"/>

  <!-- Amounts: 1 234,50 (Polish) or 1,234.50 (English). -->
  <xsl:template name="kwota">
    <xsl:param name="v"/>
    <xsl:choose>
      <xsl:when test="normalize-space($v) = ''"></xsl:when>
      <xsl:when test="string(number($v)) = 'NaN'"><xsl:value-of select="$v"/></xsl:when>
      <xsl:when test="$jezyk = 'en'"><xsl:value-of select="format-number($v, '#,##0.00')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="format-number($v, '#&#160;##0,00', 'pl')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="kwota-waluta">
    <xsl:param name="v"/>
    <xsl:call-template name="kwota"><xsl:with-param name="v" select="$v"/></xsl:call-template>
    <xsl:text>&#160;</xsl:text>
    <xsl:value-of select="$waluta"/>
  </xsl:template>

  <!-- Quantities as the company's settings say: three decimals, whole
       numbers, or as many decimals as they have (up to two). -->
  <xsl:template name="ilosc">
    <xsl:param name="v"/>
    <xsl:variable name="poz" select="/*/Pozycje"/>
    <xsl:variable name="wzor">
      <xsl:choose>
        <xsl:when test="$poz/@TrzyCyfry = '1'">0.000</xsl:when>
        <xsl:when test="$poz/@Całkowite = '1'">0</xsl:when>
        <xsl:otherwise>0.##</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="normalize-space($v) = ''"></xsl:when>
      <xsl:when test="string(number($v)) = 'NaN'"><xsl:value-of select="$v"/></xsl:when>
      <xsl:when test="$jezyk = 'en'">
        <xsl:value-of select="format-number($v, concat('#,##', $wzor))"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="format-number($v, concat('#&#160;##', translate($wzor, '.', ',')), 'pl')"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A VAT rate: 23 gives 23%, "zw." and other marks stay. -->
  <xsl:template name="stawka">
    <xsl:param name="v"/>
    <xsl:choose>
      <xsl:when test="normalize-space($v) != '' and string(number($v)) != 'NaN'"><xsl:value-of select="$v"/>%</xsl:when>
      <xsl:otherwise><xsl:value-of select="$v"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The page style. -->
  <xsl:template name="styl">
    <meta charset="UTF-8"/>
    <title><xsl:value-of select="normalize-space(/*/Tytuł)"/></title>
    <style type="text/css">
@page { size: A4; margin: 12mm 11mm 14mm 11mm; }
html, body { margin: 0; padding: 0; }
body { font-family: "Lato", "Liberation Sans", "DejaVu Sans", Arial, sans-serif; font-size: 9pt; line-height: 1.3; color: #111; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
table { border-collapse: collapse; width: 100%; }
td, th { vertical-align: top; }
.glowka td { padding: 0; }
.moja-firma-nazwa { font-size: 11pt; font-weight: bold; }
.daty { width: 48%; }
.daty table td { padding: 0.4mm 0 0.4mm 2mm; }
.daty td.et { color: #444; text-align: right; white-space: nowrap; }
.daty td.wart { font-weight: bold; white-space: nowrap; }
.kopia { text-align: right; font-weight: bold; letter-spacing: 0.5pt; font-size: 10pt; }
h1 { font-size: 15pt; text-align: center; margin: 4mm 0 1mm 0; }
.podtytul { text-align: center; margin-bottom: 2mm; }
.strony { margin-top: 3mm; }
.strony td.strona { width: 50%; padding: 0 2mm 0 0; }
.ramka { border: 0.6pt solid #555; padding: 1.5mm 2mm; min-height: 18mm; }
.et-strony { font-size: 7.5pt; text-transform: uppercase; letter-spacing: 0.6pt; color: #444; border-bottom: 0.6pt solid #999; margin-bottom: 1mm; }
.nazwa-firmy { font-weight: bold; font-size: 10pt; }
.info { margin-top: 2mm; }
table.poz { margin-top: 3mm; }
table.poz th, table.poz td { border: 0.5pt solid #555; padding: 0.8mm 1.1mm; }
table.poz thead { display: table-header-group; }
table.poz th { background: #e6e6e6; font-size: 7.5pt; font-weight: bold; text-align: center; vertical-align: middle; }
table.poz tr { page-break-inside: avoid; }
table.poz td.n { text-align: right; white-space: nowrap; }
table.poz td.c { text-align: center; white-space: nowrap; }
table.poz tr.skladnik td { font-size: 8pt; color: #333; }
table.poz tr.dodatek td { font-size: 7.5pt; color: #333; border-top: 0; }
table.poz tr.grupa td { background: #f1f1f1; font-weight: bold; }
table.poz tr.suma td { font-weight: bold; }
.sekcja { font-weight: bold; margin-top: 4mm; font-size: 10pt; }
.dol { margin-top: 3mm; page-break-inside: avoid; }
.dol td.lewa { width: 50%; padding-right: 3mm; }
table.vat th, table.vat td { border: 0.5pt solid #555; padding: 0.8mm 1.1mm; }
table.vat th { background: #e6e6e6; font-size: 7.5pt; }
table.vat td { text-align: right; white-space: nowrap; }
table.vat tr.razem td { font-weight: bold; }
.do-zaplaty { font-size: 12pt; font-weight: bold; margin-top: 2mm; }
.slownie { margin-top: 1mm; }
.platnosc { margin-top: 2mm; }
.platnosc td { padding: 0.3mm 2mm 0.3mm 0; }
.platnosc td.et { color: #444; white-space: nowrap; width: 30%; }
.uwagi { margin-top: 3mm; }
.podpisy { margin-top: 14mm; page-break-inside: avoid; }
.podpisy td { width: 50%; text-align: center; padding: 0 6mm; }
.linia { border-top: 0.6pt dotted #333; padding-top: 1mm; font-size: 7pt; color: #444; }
.osoba { min-height: 4mm; }
.ciag { text-align: right; font-style: italic; margin-top: 2mm; }
table.spec td { border: 0.5pt solid #999; padding: 0.6mm 1mm; }
    </style>
  </xsl:template>

  <!-- ============ The document ============ -->

  <xsl:template name="dokument">
    <xsl:param name="rodzaj" select="'faktura'"/>
    <html lang="{$jezyk}">
      <head><xsl:call-template name="styl"/></head>
      <body>
        <xsl:for-each select="/Dokument">
          <xsl:call-template name="glowka"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template>
          <xsl:call-template name="tytul"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template>
          <xsl:call-template name="strony"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template>
          <xsl:call-template name="informacje"/>
          <xsl:call-template name="pozycje"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template>
          <xsl:choose>
            <xsl:when test="@OstatniaStrona = '0'">
              <div class="ciag"><xsl:value-of select="$t[@k='ciag']"/></div>
            </xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="dol"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template>
              <xsl:call-template name="specyfikacja"/>
              <xsl:call-template name="uwagi"/>
              <xsl:call-template name="podpisy"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <!-- The top: own company, place and dates, original or copy. -->
  <xsl:template name="glowka">
    <xsl:param name="rodzaj"/>
    <table class="glowka" width="100%">
      <tr>
        <td><xsl:call-template name="moja-firma"/></td>
        <td class="daty">
          <xsl:if test="normalize-space(@OryginałKopia) != '' or @Duplikat = '1'">
            <div class="kopia">
              <xsl:value-of select="translate(@OryginałKopia, 'abcdefghijklmnopqrstuvwxyząćęłńóśźż[]', 'ABCDEFGHIJKLMNOPQRSTUVWXYZĄĆĘŁŃÓŚŹŻ')"/>
              <xsl:if test="@Duplikat = '1'">
                <xsl:if test="normalize-space(@OryginałKopia) != ''"> · </xsl:if>
                <xsl:value-of select="$t[@k='duplikat']"/>
              </xsl:if>
            </div>
          </xsl:if>
          <table>
            <xsl:if test="normalize-space(MiejsceWystawienia) != ''">
              <tr><td class="et"><xsl:value-of select="$t[@k='miejsce']"/>:</td><td class="wart"><xsl:value-of select="MiejsceWystawienia"/></td></tr>
            </xsl:if>
            <tr>
              <td class="et">
                <xsl:choose>
                  <xsl:when test="@Duplikat = '1'"><xsl:value-of select="$t[@k='data-dupl']"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="$t[@k='data-wyst']"/></xsl:otherwise>
                </xsl:choose>:</td>
              <td class="wart"><xsl:value-of select="DataWystawienia"/></td>
            </tr>
            <xsl:if test="DelyDate">
              <tr>
                <td class="et">
                  <xsl:choose>
                    <xsl:when test="normalize-space(DelyDate/@Label) != '' and $jezyk = 'pl'"><xsl:value-of select="DelyDate/@Label"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="$t[@k='data-sprz']"/></xsl:otherwise>
                  </xsl:choose>:</td>
                <td class="wart"><xsl:value-of select="DelyDate"/></td>
              </tr>
            </xsl:if>
          </table>
        </td>
      </tr>
    </table>
  </xsl:template>

  <!-- The heading, e.g. "Faktura nr 12/2024". -->
  <xsl:template name="tytul">
    <xsl:param name="rodzaj"/>
    <xsl:variable name="tytul" select="normalize-space(Tytuł)"/>
    <h1>
      <xsl:choose>
        <xsl:when test="$tytul != '' and not(starts-with($tytul, 'nr '))"><xsl:value-of select="$tytul"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="$t[@k=$rodzaj]"/>
          <xsl:text> </xsl:text><xsl:value-of select="$t[@k='nr']"/><xsl:text> </xsl:text>
          <xsl:value-of select="@Numer"/>
        </xsl:otherwise>
      </xsl:choose>
    </h1>
    <xsl:if test="contains(translate($tytul, 'profma', 'PROFMA'), 'PRO FORMA')">
      <div class="podtytul"><xsl:value-of select="$t[@k='proforma']"/></div>
    </xsl:if>
    <xsl:if test="normalize-space(Oznaczenia) != ''">
      <div class="podtytul">
        <xsl:value-of select="$t[@k='oznaczenia']"/>: <xsl:value-of select="Oznaczenia"/>
        <xsl:if test="contains(Oznaczenia, 'MPP')"> (<xsl:value-of select="$t[@k='mpp']"/>)</xsl:if>
      </div>
    </xsl:if>
    <xsl:if test="Pozycje//StawkaVAT[normalize-space(.) = 'oo']">
      <div class="podtytul"><b><xsl:value-of select="$t[@k='oo']"/></b></div>
    </xsl:if>
    <xsl:if test="$rodzaj = 'dowod' and Faktura = '0'">
      <div class="podtytul"><xsl:value-of select="$t[@k='bez-faktury']"/></div>
    </xsl:if>
  </xsl:template>

  <!-- The parties. -->
  <xsl:template name="strony">
    <xsl:param name="rodzaj"/>
    <table class="strony" width="100%">
      <tr>
        <td class="strona">
          <div class="ramka">
            <div class="et-strony">
              <xsl:choose>
                <xsl:when test="Dostawca"><xsl:value-of select="$t[@k='zamawiajacy']"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$t[@k='sprzedawca']"/></xsl:otherwise>
              </xsl:choose>
            </div>
            <xsl:apply-templates select="Firma" mode="firma"/>
          </div>
        </td>
        <td class="strona">
          <xsl:for-each select="(Nabywca | Dostawca)[1]">
            <div class="ramka">
              <div class="et-strony">
                <xsl:choose>
                  <xsl:when test="self::Dostawca"><xsl:value-of select="$t[@k='dostawca']"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="$t[@k='nabywca']"/></xsl:otherwise>
                </xsl:choose>
              </div>
              <xsl:apply-templates select="." mode="firma"/>
            </div>
          </xsl:for-each>
        </td>
      </tr>
      <xsl:if test="Odbiorca">
        <tr>
          <td class="strona"></td>
          <td class="strona">
            <div class="ramka" style="margin-top:2mm">
              <xsl:if test="number(Odbiorca/@X) != 0 or number(Odbiorca/@Y) != 0">
                <xsl:attribute name="style">margin-top:2mm;position:relative;left:<xsl:value-of select="number(Odbiorca/@X)"/>mm;top:<xsl:value-of select="number(Odbiorca/@Y)"/>mm</xsl:attribute>
              </xsl:if>
              <div class="et-strony"><xsl:value-of select="$t[@k='odbiorca']"/></div>
              <xsl:apply-templates select="Odbiorca" mode="firma"/>
            </div>
          </td>
        </tr>
      </xsl:if>
    </table>
  </xsl:template>

  <xsl:template match="*" mode="firma">
    <div class="nazwa-firmy"><xsl:value-of select="Nazwa"/></div>
    <xsl:if test="normalize-space(Ulica) != ''"><div><xsl:value-of select="Ulica"/></div></xsl:if>
    <xsl:if test="normalize-space(concat(Kod, Miasto)) != ''">
      <div><xsl:value-of select="normalize-space(concat(Kod, ' ', Miasto))"/></div>
    </xsl:if>
    <xsl:if test="normalize-space(NIP) != ''"><div><xsl:value-of select="$t[@k='nip']"/>: <b><xsl:value-of select="NIP"/></b></div></xsl:if>
    <xsl:if test="normalize-space(Regon) != ''"><div><xsl:value-of select="$t[@k='regon']"/>: <xsl:value-of select="Regon"/></div></xsl:if>
    <xsl:if test="normalize-space(Bdo) != ''"><div><xsl:value-of select="$t[@k='bdo']"/>: <xsl:value-of select="Bdo"/></div></xsl:if>
    <xsl:if test="Telefon"><div><xsl:apply-templates select="Telefon/node()" mode="kontakty"/></div></xsl:if>
    <xsl:if test="normalize-space(Oznaczenia) != ''">
      <div>
        <xsl:call-template name="po-dwukropku">
          <xsl:with-param name="s" select="Oznaczenia"/>
          <xsl:with-param name="odstep" select="':&#160;&#160;&#160;'"/>
        </xsl:call-template>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- The contacts of a company (Telefon) and its own fields (Oznaczenia):
       each name, a colon and its value.  The value follows its colon after
       one blank: the spaces the XML puts there would make a wide gap. -->
  <xsl:template match="text()" mode="kontakty" priority="1">
    <xsl:call-template name="po-dwukropku"><xsl:with-param name="s" select="."/></xsl:call-template>
  </xsl:template>
  <xsl:template match="node()" mode="kontakty">
    <xsl:copy-of select="."/>
  </xsl:template>
  <xsl:template name="po-dwukropku">
    <xsl:param name="s"/>
    <xsl:param name="odstep" select="':&#32;&#160;&#32;'"/>
    <xsl:choose>
      <xsl:when test="contains($s, $odstep)">
        <xsl:value-of select="substring-before($s, $odstep)"/>
        <xsl:text>: </xsl:text>
        <xsl:call-template name="po-dwukropku">
          <xsl:with-param name="s" select="substring-after($s, $odstep)"/>
          <xsl:with-param name="odstep" select="$odstep"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$s"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Transport, containers, a correction's reason and the corrected
       document. -->
  <xsl:template name="informacje">
    <xsl:if test="Dotyczy/Dokument or Przyczyna or normalize-space(ŚrodekTransportu) != '' or IlośćPojemników or Kurs">
      <div class="info">
        <xsl:for-each select="Dotyczy/Dokument">
          <div>
            <b><xsl:value-of select="$t[@k='dotyczy']"/>: </b>
            <xsl:value-of select="@Tytuł"/>
            <xsl:if test="normalize-space(@Numer) != '' and not(contains(@Tytuł, @Numer))">
              <xsl:text> </xsl:text><xsl:value-of select="$t[@k='nr']"/><xsl:text> </xsl:text><xsl:value-of select="@Numer"/>
            </xsl:if>
            <xsl:if test="normalize-space(@DataWystawienia) != ''">
              <xsl:text> </xsl:text><xsl:value-of select="$t[@k='z-dnia']"/><xsl:text> </xsl:text><xsl:value-of select="@DataWystawienia"/>
            </xsl:if>
          </div>
        </xsl:for-each>
        <xsl:if test="Przyczyna">
          <div><b><xsl:value-of select="$t[@k='przyczyna']"/>: </b><xsl:value-of select="Przyczyna"/></div>
        </xsl:if>
        <xsl:if test="normalize-space(ŚrodekTransportu) != ''">
          <div><xsl:value-of select="$t[@k='transport']"/>: <xsl:value-of select="ŚrodekTransportu"/></div>
        </xsl:if>
        <xsl:if test="IlośćPojemników">
          <div><xsl:value-of select="$t[@k='pojemniki']"/>: <xsl:value-of select="IlośćPojemników"/></div>
        </xsl:if>
        <xsl:if test="Kurs">
          <div><xsl:value-of select="$t[@k='kurs']"/>: <xsl:value-of select="Kurs"/></div>
        </xsl:if>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- ============ Positions ============ -->

  <!-- Which columns a kind prints. -->
  <xsl:template name="ceny-widoczne">
    <xsl:param name="rodzaj"/>
    <xsl:choose>
      <xsl:when test="$rodzaj = 'dowod' and DrukujCeny = '0'">0</xsl:when>
      <xsl:when test="$rodzaj = 'zamowienie' and Pozycje/@PrintPrices = '0'">0</xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="pozycje">
    <xsl:param name="rodzaj"/>
    <xsl:variable name="ceny"><xsl:call-template name="ceny-widoczne"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="Pozycje/Przed">
        <div class="sekcja"><xsl:value-of select="$t[@k='przed']"/></div>
        <xsl:call-template name="tabela">
          <xsl:with-param name="rodzaj" select="$rodzaj"/><xsl:with-param name="ceny" select="$ceny"/>
          <xsl:with-param name="zbior" select="Pozycje/Przed"/>
        </xsl:call-template>
        <div class="sekcja"><xsl:value-of select="$t[@k='po']"/></div>
        <xsl:call-template name="tabela">
          <xsl:with-param name="rodzaj" select="$rodzaj"/><xsl:with-param name="ceny" select="$ceny"/>
          <xsl:with-param name="zbior" select="Pozycje/Po"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="tabela">
          <xsl:with-param name="rodzaj" select="$rodzaj"/><xsl:with-param name="ceny" select="$ceny"/>
          <xsl:with-param name="zbior" select="Pozycje"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="tabela">
    <xsl:param name="rodzaj"/>
    <xsl:param name="ceny"/>
    <xsl:param name="zbior"/>
    <xsl:variable name="towary" select="$zbior//Towar"/>
    <xsl:variable name="vat" select="$ceny = '1' and $rodzaj != 'rachunek'"/>
    <xsl:variable name="pkwiu" select="boolean($towary/PKWiU[normalize-space(.) != ''])"/>
    <xsl:variable name="rabat" select="$ceny = '1' and boolean($towary/Rabat[number(.) != 0])"/>
    <xsl:variable name="uwagi" select="boolean($towary/Uwagi[normalize-space(.) != ''])"/>
    <xsl:variable name="brutto" select="boolean($towary/CenaBrutto) and not($towary/CenaNetto)"/>
    <table class="poz" width="100%">
      <thead>
        <tr>
          <th><xsl:value-of select="$t[@k='lp']"/></th>
          <th><xsl:value-of select="$t[@k='nazwa']"/></th>
          <xsl:if test="$pkwiu"><th><xsl:value-of select="/*/NazwaPKWiU"/></th></xsl:if>
          <th><xsl:value-of select="$t[@k='jm']"/></th>
          <th><xsl:value-of select="$t[@k='ilosc']"/></th>
          <xsl:if test="$ceny = '1'">
            <th>
              <xsl:choose>
                <xsl:when test="not($vat)"><xsl:value-of select="$t[@k='cena']"/></xsl:when>
                <xsl:when test="$brutto"><xsl:value-of select="$t[@k='cena-brutto']"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$t[@k='cena-netto']"/></xsl:otherwise>
              </xsl:choose>
            </th>
            <xsl:if test="$rabat">
              <th><xsl:value-of select="$t[@k='rabat']"/></th>
              <th><xsl:value-of select="$t[@k='cena-rab']"/></th>
            </xsl:if>
            <xsl:choose>
              <xsl:when test="$vat">
                <th><xsl:value-of select="$t[@k='wart-netto']"/></th>
                <th><xsl:value-of select="$t[@k='stawka']"/></th>
                <th><xsl:value-of select="$t[@k='kwota-vat']"/></th>
                <th><xsl:value-of select="$t[@k='wart-brutto']"/></th>
              </xsl:when>
              <xsl:otherwise>
                <th><xsl:value-of select="$t[@k='wartosc']"/></th>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:if>
          <xsl:if test="$uwagi"><th><xsl:value-of select="$t[@k='uwagi-poz']"/></th></xsl:if>
        </tr>
      </thead>
      <tbody>
        <xsl:variable name="od">
          <xsl:choose>
            <xsl:when test="number(/*/@OdPozycji) &gt; 0"><xsl:value-of select="number(/*/@OdPozycji)"/></xsl:when>
            <xsl:otherwise>1</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:for-each select="$zbior/Towar | $zbior/Złożony | $zbior/Grupa">
          <xsl:choose>
            <xsl:when test="self::Grupa">
              <xsl:call-template name="grupa">
                <xsl:with-param name="ceny" select="$ceny"/><xsl:with-param name="vat" select="$vat"/>
                <xsl:with-param name="pkwiu" select="$pkwiu"/><xsl:with-param name="rabat" select="$rabat"/>
                <xsl:with-param name="uwagi" select="$uwagi"/>
              </xsl:call-template>
            </xsl:when>
            <xsl:when test="self::Złożony">
              <tr>
                <td class="c"><xsl:value-of select="$od + position() - 1"/></td>
                <td><b><xsl:value-of select="@Nazwa"/></b></td>
                <xsl:if test="$pkwiu"><td></td></xsl:if>
                <td class="c"><xsl:value-of select="@Jm"/></td>
                <td class="n"><xsl:call-template name="ilosc"><xsl:with-param name="v" select="@Ilość"/></xsl:call-template></td>
                <xsl:call-template name="puste">
                  <xsl:with-param name="ile" select="number($ceny = '1') * (1 + 2 * number($rabat) + 3 * number($vat) + 1) + number($uwagi)"/>
                </xsl:call-template>
              </tr>
              <xsl:for-each select=".//Towar">
                <xsl:call-template name="wiersz">
                  <xsl:with-param name="lp" select="''"/><xsl:with-param name="klasa" select="'skladnik'"/>
                  <xsl:with-param name="ceny" select="$ceny"/><xsl:with-param name="vat" select="$vat"/>
                  <xsl:with-param name="pkwiu" select="$pkwiu"/><xsl:with-param name="rabat" select="$rabat"/>
                  <xsl:with-param name="uwagi" select="$uwagi"/>
                </xsl:call-template>
              </xsl:for-each>
            </xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="wiersz">
                <xsl:with-param name="lp" select="$od + position() - 1"/>
                <xsl:with-param name="ceny" select="$ceny"/><xsl:with-param name="vat" select="$vat"/>
                <xsl:with-param name="pkwiu" select="$pkwiu"/><xsl:with-param name="rabat" select="$rabat"/>
                <xsl:with-param name="uwagi" select="$uwagi"/>
              </xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </tbody>
    </table>
    <xsl:if test="$zbior/self::Przed or $zbior/self::Po">
      <xsl:call-template name="tabela-vat">
        <xsl:with-param name="suma" select="$zbior/Podsumowanie"/>
        <xsl:with-param name="naglowek" select="''"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:if test="$towary/WagaTowaruRazem">
      <div class="info">
        <xsl:value-of select="$t[@k='wagi-razem']"/>:
        <xsl:call-template name="kwota"><xsl:with-param name="v" select="sum($towary/WagaTowaruRazem)"/></xsl:call-template> kg /
        <xsl:call-template name="kwota"><xsl:with-param name="v" select="sum($towary/WagaOpakowaniaRazem)"/></xsl:call-template> kg
      </div>
    </xsl:if>
  </xsl:template>

  <xsl:template name="puste">
    <xsl:param name="ile"/>
    <xsl:if test="$ile &gt; 0">
      <td></td>
      <xsl:call-template name="puste"><xsl:with-param name="ile" select="$ile - 1"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- One position (context: Towar). -->
  <xsl:template name="wiersz">
    <xsl:param name="lp"/>
    <xsl:param name="klasa" select="''"/>
    <xsl:param name="ceny"/>
    <xsl:param name="vat"/>
    <xsl:param name="pkwiu"/>
    <xsl:param name="rabat"/>
    <xsl:param name="uwagi"/>
    <tr>
      <xsl:if test="$klasa != ''"><xsl:attribute name="class"><xsl:value-of select="$klasa"/></xsl:attribute></xsl:if>
      <td class="c"><xsl:value-of select="$lp"/></td>
      <td>
        <xsl:if test="$klasa = 'skladnik'">– </xsl:if>
        <xsl:value-of select="Nazwa"/>
        <xsl:if test="Specyfikacja/Row">
          <xsl:call-template name="tabela-spec"><xsl:with-param name="spec" select="Specyfikacja"/></xsl:call-template>
        </xsl:if>
      </td>
      <xsl:if test="$pkwiu"><td class="c"><xsl:value-of select="PKWiU"/></td></xsl:if>
      <td class="c"><xsl:value-of select="Jm"/></td>
      <td class="n"><xsl:call-template name="ilosc"><xsl:with-param name="v" select="Ilość"/></xsl:call-template></td>
      <xsl:if test="$ceny = '1'">
        <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="(CenaNetto | CenaBrutto)[1]"/></xsl:call-template></td>
        <xsl:if test="$rabat">
          <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="Rabat"/></xsl:call-template></td>
          <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="CenaRabatowa"/></xsl:call-template></td>
        </xsl:if>
        <xsl:choose>
          <xsl:when test="$vat">
            <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćNetto"/></xsl:call-template></td>
            <td class="c"><xsl:call-template name="stawka"><xsl:with-param name="v" select="StawkaVAT"/></xsl:call-template></td>
            <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćVAT"/></xsl:call-template></td>
            <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćBrutto"/></xsl:call-template></td>
          </xsl:when>
          <xsl:otherwise>
            <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćBrutto"/></xsl:call-template></td>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
      <xsl:if test="$uwagi"><td><xsl:value-of select="Uwagi"/></td></xsl:if>
    </tr>
    <xsl:if test="Opakowanie or WagaTowaru">
      <tr class="dodatek">
        <td></td>
        <td colspan="{3 + number($pkwiu) + number($ceny = '1') * (2 + 2 * number($rabat) + 3 * number($vat)) + number($uwagi)}">
          <xsl:if test="normalize-space(Opakowanie) != ''"><xsl:value-of select="$t[@k='opakowanie']"/>: <xsl:value-of select="Opakowanie"/>; </xsl:if>
          <xsl:value-of select="$t[@k='il-opak']"/>: <xsl:call-template name="kwota"><xsl:with-param name="v" select="IlośćOpakowań"/></xsl:call-template>;
          <xsl:value-of select="$t[@k='waga-tow']"/>: <xsl:call-template name="kwota"><xsl:with-param name="v" select="WagaTowaruRazem"/></xsl:call-template> kg;
          <xsl:value-of select="$t[@k='waga-opak']"/>: <xsl:call-template name="kwota"><xsl:with-param name="v" select="WagaOpakowaniaRazem"/></xsl:call-template> kg
        </td>
      </tr>
    </xsl:if>
  </xsl:template>

  <!-- A group of a cost estimate (context: Grupa). -->
  <xsl:template name="grupa">
    <xsl:param name="ceny"/>
    <xsl:param name="vat"/>
    <xsl:param name="pkwiu"/>
    <xsl:param name="rabat"/>
    <xsl:param name="uwagi"/>
    <xsl:variable name="kolumny" select="3 + number($pkwiu) + number($ceny = '1') * (2 + 2 * number($rabat) + 3 * number($vat)) + number($uwagi)"/>
    <xsl:if test="normalize-space(@Nagłówek) != ''">
      <tr class="grupa"><td colspan="{$kolumny + 1}"><xsl:value-of select="@Nagłówek"/></td></tr>
    </xsl:if>
    <xsl:for-each select="Towar">
      <xsl:call-template name="wiersz">
        <xsl:with-param name="lp" select="position()"/>
        <xsl:with-param name="ceny" select="$ceny"/><xsl:with-param name="vat" select="$vat"/>
        <xsl:with-param name="pkwiu" select="$pkwiu"/><xsl:with-param name="rabat" select="$rabat"/>
        <xsl:with-param name="uwagi" select="$uwagi"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:if test="$ceny = '1'">
      <tr class="suma">
        <td colspan="{$kolumny - 3 * number($vat) - number($uwagi)}" style="text-align:right"><xsl:value-of select="$t[@k='grupa']"/></td>
        <xsl:if test="$vat">
          <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="@Netto"/></xsl:call-template></td>
          <td></td>
          <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="@VAT"/></xsl:call-template></td>
        </xsl:if>
        <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="@Brutto"/></xsl:call-template></td>
        <xsl:if test="$uwagi"><td></td></xsl:if>
      </tr>
    </xsl:if>
  </xsl:template>

  <xsl:template name="tabela-spec">
    <xsl:param name="spec"/>
    <table class="spec">
      <xsl:for-each select="$spec/Row">
        <tr>
          <xsl:for-each select="Col">
            <td style="text-align:{@Align}">
              <xsl:if test="@Width"><xsl:attribute name="style">text-align:<xsl:value-of select="@Align"/>;width:<xsl:value-of select="@Width"/>px</xsl:attribute></xsl:if>
              <xsl:value-of select="."/>
            </td>
          </xsl:for-each>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!-- ============ Summary, payment ============ -->

  <xsl:template name="tabela-vat">
    <xsl:param name="suma"/>
    <xsl:param name="naglowek"/>
    <xsl:if test="$suma/Stawka">
      <table class="vat" style="margin-top:2mm">
        <thead>
          <xsl:if test="$naglowek != ''">
            <tr><th colspan="4"><xsl:value-of select="$naglowek"/></th></tr>
          </xsl:if>
          <tr>
            <th><xsl:value-of select="$t[@k='stawka']"/></th>
            <th><xsl:value-of select="$t[@k='wart-netto']"/></th>
            <th><xsl:value-of select="$t[@k='kwota-vat']"/></th>
            <th><xsl:value-of select="$t[@k='wart-brutto']"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$suma/Stawka">
            <tr>
              <td style="text-align:center"><xsl:call-template name="stawka"><xsl:with-param name="v" select="@Symbol"/></xsl:call-template></td>
              <td><xsl:call-template name="kwota"><xsl:with-param name="v" select="@WartośćNetto"/></xsl:call-template></td>
              <td><xsl:call-template name="kwota"><xsl:with-param name="v" select="@WartośćVAT"/></xsl:call-template></td>
              <td><xsl:call-template name="kwota"><xsl:with-param name="v" select="@WartośćBrutto"/></xsl:call-template></td>
            </tr>
          </xsl:for-each>
          <tr class="razem">
            <td style="text-align:center"><xsl:value-of select="$t[@k='razem']"/></td>
            <td><xsl:call-template name="kwota"><xsl:with-param name="v" select="$suma/Netto"/></xsl:call-template></td>
            <td><xsl:call-template name="kwota"><xsl:with-param name="v" select="$suma/VAT"/></xsl:call-template></td>
            <td><xsl:call-template name="kwota"><xsl:with-param name="v" select="$suma/Brutto"/></xsl:call-template></td>
          </tr>
        </tbody>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template name="dol">
    <xsl:param name="rodzaj"/>
    <xsl:variable name="suma" select="Podsumowanie"/>
    <xsl:variable name="ceny"><xsl:call-template name="ceny-widoczne"><xsl:with-param name="rodzaj" select="$rodzaj"/></xsl:call-template></xsl:variable>
    <table class="dol" width="100%">
      <tr>
        <td class="lewa">
          <xsl:call-template name="platnosc"/>
        </td>
        <td>
          <xsl:call-template name="tabela-vat">
            <xsl:with-param name="suma" select="$suma"/>
            <xsl:with-param name="naglowek">
              <xsl:choose>
                <xsl:when test="Pozycje/Przed"><xsl:value-of select="$t[@k='roznica']"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$t[@k='zestawienie']"/></xsl:otherwise>
              </xsl:choose>
            </xsl:with-param>
          </xsl:call-template>
          <xsl:if test="$ceny = '1' and ($suma/Brutto or $suma/Netto)">
            <xsl:variable name="kwota">
              <xsl:choose>
                <xsl:when test="$suma/Brutto"><xsl:value-of select="$suma/Brutto"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$suma/Netto"/></xsl:otherwise>
              </xsl:choose>
            </xsl:variable>
            <div class="do-zaplaty">
              <xsl:choose>
                <xsl:when test="$rodzaj = 'zamowienie' or $rodzaj = 'kosztorys' or $rodzaj = 'dowod'"><xsl:value-of select="$t[@k='razem-brutto']"/></xsl:when>
                <xsl:when test="number($kwota) &lt; 0"><xsl:value-of select="$t[@k='do-zwrotu']"/></xsl:when>
                <xsl:when test="Zapłacono/Spłata and number(Zapłacono/@Pozostało) = 0"><xsl:value-of select="$t[@k='razem-zaplacono']"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$t[@k='do-zaplaty']"/></xsl:otherwise>
              </xsl:choose>:
              <xsl:call-template name="kwota-waluta">
                <xsl:with-param name="v">
                  <xsl:choose>
                    <xsl:when test="number($kwota) &lt; 0 and $rodzaj != 'zamowienie'"><xsl:value-of select="-number($kwota)"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="$kwota"/></xsl:otherwise>
                  </xsl:choose>
                </xsl:with-param>
              </xsl:call-template>
            </div>
            <xsl:if test="normalize-space($suma/Słownie) != ''">
              <div class="slownie"><xsl:value-of select="$t[@k='slownie']"/>: <xsl:value-of select="$suma/Słownie"/></div>
            </xsl:if>
            <xsl:if test="Kurs and $waluta != 'zł' and number($suma/VAT) != 0 and number(Kurs) &gt; 0">
              <div class="slownie">
                <xsl:value-of select="$t[@k='vat-pln']"/> (<xsl:value-of select="$t[@k='kurs']"/><xsl:text> </xsl:text><xsl:value-of select="Kurs"/>):
                <xsl:call-template name="kwota"><xsl:with-param name="v" select="round(number($suma/VAT) * number(Kurs) * 100) div 100"/></xsl:call-template>&#160;zł
              </div>
            </xsl:if>
          </xsl:if>
        </td>
      </tr>
    </table>
  </xsl:template>

  <xsl:template name="platnosc">
    <xsl:variable name="firma" select="Firma"/>
    <table class="platnosc">
      <xsl:if test="SposóbZapłaty">
        <tr><td class="et"><xsl:value-of select="$t[@k='sposob']"/>:</td><td><b><xsl:value-of select="SposóbZapłaty"/></b></td></tr>
      </xsl:if>
      <xsl:if test="normalize-space(TerminZapłaty) != ''">
        <tr><td class="et"><xsl:value-of select="$t[@k='termin']"/>:</td><td><b><xsl:value-of select="TerminZapłaty"/></b></td></tr>
      </xsl:if>
      <xsl:if test="SposóbZapłaty and normalize-space($firma/NumerKonta) != '' and not(Zapłacono/Spłata and number(Zapłacono/@Pozostało) = 0)">
        <tr><td class="et"><xsl:value-of select="$t[@k='konto']"/>:</td><td><xsl:value-of select="$firma/NumerKonta"/></td></tr>
        <xsl:if test="normalize-space($firma/Bank) != ''">
          <tr><td class="et"><xsl:value-of select="$t[@k='bank']"/>:</td><td><xsl:value-of select="$firma/Bank"/></td></tr>
        </xsl:if>
        <xsl:if test="normalize-space($firma/SWIFT) != ''">
          <tr><td class="et"><xsl:value-of select="$t[@k='swift']"/>:</td><td><xsl:value-of select="$firma/SWIFT"/></td></tr>
        </xsl:if>
      </xsl:if>
      <xsl:for-each select="Zapłacono">
        <xsl:for-each select="Spłata">
          <tr>
            <td class="et"><xsl:value-of select="$t[@k='zaplacono']"/>:</td>
            <td>
              <xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="@Kwota"/></xsl:call-template>
              <xsl:if test="normalize-space(@Data) != ''">, <xsl:value-of select="@Data"/></xsl:if>
              <xsl:if test="normalize-space(@Tytuł) != ''">, <xsl:value-of select="@Tytuł"/></xsl:if>
              <xsl:if test="normalize-space(@Nr) != ''"><xsl:text> </xsl:text><xsl:value-of select="@Nr"/></xsl:if>
              <xsl:if test="@Netto">
                (<xsl:value-of select="$t[@k='w-tym-netto']"/><xsl:text> </xsl:text><xsl:call-template name="kwota"><xsl:with-param name="v" select="@Netto"/></xsl:call-template>,
                <xsl:value-of select="$t[@k='w-tym-vat']"/><xsl:text> </xsl:text><xsl:call-template name="kwota"><xsl:with-param name="v" select="@VAT"/></xsl:call-template>)
              </xsl:if>
            </td>
          </tr>
        </xsl:for-each>
        <xsl:if test="Spłata and @Pozostało">
          <tr>
            <td class="et"><xsl:value-of select="$t[@k='pozostalo']"/>:</td>
            <td>
              <b><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="@Pozostało"/></xsl:call-template></b>
              <xsl:if test="@PozostałoNetto">
                (<xsl:value-of select="$t[@k='w-tym-netto']"/><xsl:text> </xsl:text><xsl:call-template name="kwota"><xsl:with-param name="v" select="@PozostałoNetto"/></xsl:call-template>,
                <xsl:value-of select="$t[@k='w-tym-vat']"/><xsl:text> </xsl:text><xsl:call-template name="kwota"><xsl:with-param name="v" select="@PozostałoVAT"/></xsl:call-template>)
              </xsl:if>
            </td>
          </tr>
        </xsl:if>
      </xsl:for-each>
    </table>
  </xsl:template>

  <xsl:template name="specyfikacja">
    <xsl:for-each select="Specyfikacja">
      <div class="uwagi">
        <xsl:attribute name="style">
          <xsl:if test="normalize-space(@Czcionka) != ''">font-family:"<xsl:value-of select="@Czcionka"/>",sans-serif;</xsl:if>
          <xsl:if test="number(@Rozmiar) &gt; 0">font-size:<xsl:value-of select="number(@Rozmiar)"/>pt;</xsl:if>
        </xsl:attribute>
        <xsl:if test="normalize-space(Tytuł) != ''"><div class="sekcja"><xsl:value-of select="Tytuł"/></div></xsl:if>
        <xsl:if test="Specyfikacja/Row">
          <xsl:call-template name="tabela-spec"><xsl:with-param name="spec" select="Specyfikacja"/></xsl:call-template>
        </xsl:if>
        <xsl:if test="normalize-space(Uwagi) != ''"><div><xsl:value-of select="Uwagi"/></div></xsl:if>
      </div>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="uwagi">
    <xsl:if test="normalize-space(Uwagi) != '' or Uwagi/*">
      <div class="uwagi"><b><xsl:value-of select="$t[@k='uwagi']"/>: </b><xsl:copy-of select="Uwagi/node()"/></div>
    </xsl:if>
  </xsl:template>

  <xsl:template name="podpisy">
    <xsl:param name="rodzaj"/>
    <xsl:if test="@IssuerAndReceiver = '1' and $rodzaj != 'paragon'">
      <table class="podpisy">
        <tr>
          <td>
            <div class="osoba"><xsl:value-of select="Odebrał"/></div>
            <div class="linia"><xsl:value-of select="$t[@k='podpis-odb']"/></div>
          </td>
          <td>
            <div class="osoba"><xsl:value-of select="Wystawił"/></div>
            <div class="linia"><xsl:value-of select="$t[@k='podpis-wyst']"/></div>
          </td>
        </tr>
      </table>
    </xsl:if>
    <xsl:if test="@IssuerAndReceiver != '1' and normalize-space(Wystawił) != ''">
      <div class="uwagi"><xsl:value-of select="$t[@k='wystawil']"/>: <xsl:value-of select="Wystawił"/></div>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
