<?xml version="1.0" encoding="UTF-8"?>
<!-- The printout of the kind "odpady": the waste register of one month.
     The heading "Odpady" with the month and the company, per line the
     goods, quantity, unit, net purchase price and net value, the total,
     and the places for the signatures.  The page style, amounts and
     quantities are those of utils.xsl. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="utils.xsl"/>

  <xsl:template match="/">
    <html lang="pl">
      <head>
        <xsl:call-template name="styl"/>
        <style type="text/css">
.odpady-firma { margin-bottom: 2mm; }
.odpady-miesiac { text-align: center; font-size: 11pt; margin-bottom: 3mm; }
table.poz tr.razem td { font-weight: bold; border-top: 0.9pt solid #333; }
        </style>
      </head>
      <body>
        <xsl:for-each select="/Dokument">
          <div class="odpady-firma">
            <div class="nazwa-firmy"><xsl:value-of select="Firma/Nazwa"/></div>
            <xsl:if test="normalize-space(Firma/Ulica) != ''"><div><xsl:value-of select="Firma/Ulica"/></div></xsl:if>
            <xsl:if test="normalize-space(concat(Firma/Kod, Firma/Miasto)) != ''">
              <div><xsl:value-of select="Firma/Kod"/><xsl:text> </xsl:text><xsl:value-of select="Firma/Miasto"/></div>
            </xsl:if>
            <xsl:if test="normalize-space(Firma/NIP) != ''"><div>NIP: <xsl:value-of select="Firma/NIP"/></div></xsl:if>
          </div>
          <h1>Odpady</h1>
          <div class="odpady-miesiac">za miesiąc: <b><xsl:value-of select="Miesiąc"/></b></div>
          <table class="poz">
            <thead>
              <tr>
                <th>Lp.</th>
                <th>Nazwa towaru</th>
                <th>Ilość</th>
                <th>Jm</th>
                <th>Cena zakupu netto</th>
                <th>Wartość netto</th>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="Pozycje/Towar">
                <tr>
                  <td class="c"><xsl:value-of select="position()"/></td>
                  <td><xsl:value-of select="Nazwa"/></td>
                  <td class="n"><xsl:call-template name="ilosc"><xsl:with-param name="v" select="Ilość"/></xsl:call-template></td>
                  <td class="c"><xsl:value-of select="Jm"/></td>
                  <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="CenaNetto"/></xsl:call-template></td>
                  <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćNetto"/></xsl:call-template></td>
                </tr>
              </xsl:for-each>
              <tr class="razem">
                <td colspan="5" style="text-align:right">Razem:</td>
                <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="Podsumowanie/Netto"/></xsl:call-template></td>
              </tr>
            </tbody>
          </table>
          <table class="podpisy">
            <tr>
              <td>
                <div class="osoba"></div>
                <div class="linia">podpis osoby sporządzającej</div>
              </td>
              <td>
                <div class="osoba"></div>
                <div class="linia">podpis osoby zatwierdzającej</div>
              </td>
            </tr>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

</xsl:stylesheet>
