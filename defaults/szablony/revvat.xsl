<?xml version="1.0" encoding="UTF-8"?>
<!-- The printout of the kind "revvat": a sales invoice whose positions are
     taxed by reverse charge.  Those positions carry the words "odwrotne
     obciążenie" in place of the rate and no VAT amount; the tax is settled
     by the buyer.  Both parties print with their NIP. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="utils.xsl"/>

  <xsl:template match="/">
    <html lang="pl">
      <head>
        <xsl:call-template name="styl"/>
        <style>
          table.oo-poz { width:100%; border-collapse:collapse; margin-top:3mm }
          table.oo-poz th, table.oo-poz td { border:0.2mm solid #000; padding:1mm 1.5mm; font-size:9pt }
          table.oo-poz th { background:#eee }
          table.oo-poz td.n { text-align:right; white-space:nowrap }
          table.oo-poz td.c { text-align:center }
          table.oo-sum { margin-left:auto; border-collapse:collapse; margin-top:3mm }
          table.oo-sum td { border:0.2mm solid #000; padding:1mm 2mm; font-size:9pt }
          table.oo-sum td.n { text-align:right; white-space:nowrap; font-weight:bold }
          div.oo-uwaga { margin-top:4mm; font-size:10pt; font-weight:bold; border:0.3mm solid #000; padding:2mm }
        </style>
      </head>
      <body>
        <xsl:for-each select="/Dokument">
          <xsl:call-template name="glowka"><xsl:with-param name="rodzaj" select="'faktura'"/></xsl:call-template>
          <h1>Faktura nr <xsl:value-of select="@Numer"/></h1>
          <div class="podtytul"><b>Odwrotne obciążenie</b></div>

          <table class="strony" width="100%">
            <tr>
              <td class="strona">
                <div class="ramka">
                  <div class="et-strony">Sprzedawca</div>
                  <xsl:apply-templates select="Firma" mode="firma"/>
                </div>
              </td>
              <td class="strona">
                <div class="ramka">
                  <div class="et-strony">Nabywca</div>
                  <xsl:apply-templates select="Nabywca" mode="firma"/>
                </div>
              </td>
            </tr>
          </table>

          <table class="oo-poz">
            <thead>
              <tr>
                <th>Lp.</th>
                <th>Nazwa towaru lub usługi</th>
                <th>PKWiU</th>
                <th>J.m.</th>
                <th>Ilość</th>
                <th>Cena netto</th>
                <th>Wartość netto</th>
                <th>Stawka VAT</th>
                <th>Kwota VAT</th>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="Pozycje//Towar">
                <xsl:variable name="oo" select="normalize-space(StawkaVAT) = 'oo'"/>
                <tr>
                  <td class="c"><xsl:value-of select="position()"/></td>
                  <td><xsl:value-of select="Nazwa"/></td>
                  <td class="c"><xsl:value-of select="PKWiU"/></td>
                  <td class="c"><xsl:value-of select="Jm"/></td>
                  <td class="n"><xsl:call-template name="ilosc"><xsl:with-param name="v" select="Ilość"/></xsl:call-template></td>
                  <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="(CenaRabatowa | CenaNetto | CenaBrutto)[1]"/></xsl:call-template></td>
                  <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćNetto"/></xsl:call-template></td>
                  <xsl:choose>
                    <xsl:when test="$oo">
                      <td class="c">odwrotne obciążenie</td>
                      <td class="c">–</td>
                    </xsl:when>
                    <xsl:otherwise>
                      <td class="c"><xsl:call-template name="stawka"><xsl:with-param name="v" select="StawkaVAT"/></xsl:call-template></td>
                      <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćVAT"/></xsl:call-template></td>
                    </xsl:otherwise>
                  </xsl:choose>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>

          <table class="oo-sum">
            <tr><td>Razem wartość netto</td>
              <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Podsumowanie/Netto"/></xsl:call-template></td></tr>
            <tr><td>Kwota VAT naliczona na fakturze</td>
              <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Podsumowanie/VAT"/></xsl:call-template></td></tr>
            <tr><td>Do zapłaty</td>
              <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Podsumowanie/Brutto"/></xsl:call-template></td></tr>
          </table>
          <xsl:if test="normalize-space(Podsumowanie/Słownie) != ''">
            <div class="slownie">Słownie: <xsl:value-of select="Podsumowanie/Słownie"/></div>
          </xsl:if>
          <xsl:call-template name="platnosc"/>
          <div class="oo-uwaga">Odwrotne obciążenie – podatek od pozycji oznaczonych „odwrotne obciążenie”
            nie został naliczony przez sprzedawcę; rozlicza go nabywca.</div>
          <xsl:call-template name="uwagi"/>
          <xsl:call-template name="podpisy"><xsl:with-param name="rodzaj" select="'faktura'"/></xsl:call-template>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

</xsl:stylesheet>
