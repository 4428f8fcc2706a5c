<?xml version="1.0" encoding="UTF-8"?>
<!--
  The quick view of a stored document ("wglad"): the short summary that the
  ledger, the repayment window and the organizer's cards show of a document
  without opening it.  The print XML is the element Raport: Tytuł, then
  either Info (the document is missing) or DataWystawienia, TytułPrzelewu
  (transfers) or Pozycje with CenyNetto, Zapłacono, OpisZdarzenia, Razem
  and Waluta.  Amounts and quantities are written the way utils.xsl writes
  them.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="utils.xsl"/>

  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:template match="/">
    <html lang="pl">
      <head>
        <xsl:call-template name="styl"/>
        <style type="text/css">
.wglad h1 { text-align: left; margin-top: 0; }
.wglad .brak { font-size: 11pt; margin-top: 4mm; }
.wglad .platnosc td.et { width: 22%; }
.wglad table.poz td.nazwa { width: 55%; }
.wglad table.splaty { width: 70%; }
.wglad .do-zaplaty { margin-top: 4mm; }
        </style>
      </head>
      <body>
        <div class="wglad">
          <xsl:for-each select="/Raport">
            <h1><xsl:value-of select="Tytuł"/></h1>
            <xsl:choose>
              <xsl:when test="Info">
                <div class="brak"><xsl:value-of select="Info"/></div>
              </xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="wglad-naglowek"/>
                <xsl:call-template name="wglad-pozycje"/>
                <xsl:call-template name="wglad-splaty"/>
                <div class="do-zaplaty">
                  <xsl:text>Razem: </xsl:text>
                  <xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Razem"/></xsl:call-template>
                </div>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </div>
      </body>
    </html>
  </xsl:template>

  <!-- Issue date, transfer title and business event. -->
  <xsl:template name="wglad-naglowek">
    <table class="platnosc">
      <tr><td class="et">Data wystawienia:</td><td><b><xsl:value-of select="DataWystawienia"/></b></td></tr>
      <xsl:if test="TytułPrzelewu">
        <tr><td class="et">Tytuł przelewu:</td><td><xsl:value-of select="TytułPrzelewu"/></td></tr>
      </xsl:if>
      <xsl:if test="normalize-space(OpisZdarzenia) != ''">
        <tr><td class="et">Zdarzenie gospodarcze:</td><td><xsl:value-of select="OpisZdarzenia"/></td></tr>
      </xsl:if>
    </table>
  </xsl:template>

  <!-- The positions with their unit prices after discount. -->
  <xsl:template name="wglad-pozycje">
    <xsl:if test="Pozycje/Pozycja">
      <table class="poz">
        <thead>
          <tr>
            <th>Lp.</th>
            <th>Nazwa towaru lub usługi</th>
            <th>Ilość</th>
            <th>J.m.</th>
            <th>
              <xsl:choose>
                <xsl:when test="CenyNetto = '0'">Cena jedn. brutto po rabacie</xsl:when>
                <xsl:otherwise>Cena jedn. netto po rabacie</xsl:otherwise>
              </xsl:choose>
            </th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="Pozycje/Pozycja">
            <tr>
              <td class="c"><xsl:value-of select="position()"/></td>
              <td class="nazwa"><xsl:value-of select="Nazwa"/></td>
              <td class="n"><xsl:call-template name="ilosc"><xsl:with-param name="v" select="Ilość"/></xsl:call-template></td>
              <td class="c"><xsl:value-of select="Jm"/></td>
              <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="Cena"/></xsl:call-template></td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- The repayments and what remains to be paid. -->
  <xsl:template name="wglad-splaty">
    <xsl:for-each select="Zapłacono">
      <xsl:if test="Spłata">
        <div class="sekcja">Zapłacono</div>
        <table class="poz splaty">
          <thead>
            <tr><th>Data</th><th>Kwota</th><th>Tytuł</th><th>Nr</th></tr>
          </thead>
          <tbody>
            <xsl:for-each select="Spłata">
              <tr>
                <td class="c"><xsl:value-of select="@Data"/></td>
                <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="@Kwota"/></xsl:call-template></td>
                <td><xsl:value-of select="@Tytuł"/></td>
                <td><xsl:value-of select="@Nr"/></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
      <xsl:if test="@Pozostało">
        <div class="platnosc">
          <xsl:text>Pozostało do zapłaty: </xsl:text>
          <b><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="@Pozostało"/></xsl:call-template></b>
        </div>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

</xsl:stylesheet>
