<?xml version="1.0" encoding="UTF-8"?>
<!-- The printout of the kind "rr": the RR invoice a buyer issues for goods
     bought from a flat-rate farmer.  The own company is the buyer (Firma),
     the farmer the seller (Nabywca, with his identity document in RR); the
     summary's VAT is the flat-rate refund. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="utils.xsl"/>

  <xsl:template match="/">
    <html lang="pl">
      <head>
        <xsl:call-template name="styl"/>
        <style>
          table.rr-poz { width:100%; border-collapse:collapse; margin-top:3mm }
          table.rr-poz th, table.rr-poz td { border:0.2mm solid #000; padding:1mm 1.5mm; font-size:9pt }
          table.rr-poz th { background:#eee }
          table.rr-poz td.n { text-align:right; white-space:nowrap }
          table.rr-poz td.c { text-align:center }
          table.rr-sum { margin-left:auto; border-collapse:collapse; margin-top:3mm }
          table.rr-sum td { border:0.2mm solid #000; padding:1mm 2mm; font-size:9pt }
          table.rr-sum td.n { text-align:right; white-space:nowrap; font-weight:bold }
          div.oswiadczenie { margin-top:5mm; font-size:9pt; border:0.2mm solid #000; padding:2mm }
        </style>
      </head>
      <body>
        <xsl:for-each select="/Dokument">
          <xsl:variable name="rr" select="RR"/>
          <table class="glowka" width="100%">
            <tr>
              <td><xsl:call-template name="moja-firma"/></td>
              <td class="daty">
                <xsl:if test="normalize-space(@OryginałKopia) != '' or @Duplikat = '1'">
                  <div class="kopia">
                    <xsl:value-of select="translate(@OryginałKopia, 'abcdefghijklmnopqrstuvwxyząćęłńóśźż[]', 'ABCDEFGHIJKLMNOPQRSTUVWXYZĄĆĘŁŃÓŚŹŻ')"/>
                    <xsl:if test="@Duplikat = '1'"> · DUPLIKAT</xsl:if>
                  </div>
                </xsl:if>
                <table>
                  <xsl:if test="normalize-space(MiejsceWystawienia) != ''">
                    <tr><td class="et">Miejsce wystawienia:</td><td class="wart"><xsl:value-of select="MiejsceWystawienia"/></td></tr>
                  </xsl:if>
                  <tr><td class="et">Data wystawienia:</td><td class="wart"><xsl:value-of select="DataWystawienia"/></td></tr>
                  <tr>
                    <td class="et">Data dokonania zakupu:</td>
                    <td class="wart">
                      <xsl:choose>
                        <xsl:when test="normalize-space(DelyDate) != ''"><xsl:value-of select="DelyDate"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="DataWystawienia"/></xsl:otherwise>
                      </xsl:choose>
                    </td>
                  </tr>
                </table>
              </td>
            </tr>
          </table>

          <h1>Faktura VAT RR nr <xsl:value-of select="@Numer"/></h1>

          <table class="strony" width="100%">
            <tr>
              <td class="strona">
                <div class="ramka">
                  <div class="et-strony">Nabywca (wystawca faktury)</div>
                  <xsl:apply-templates select="Firma" mode="firma"/>
                </div>
              </td>
              <td class="strona">
                <div class="ramka">
                  <div class="et-strony">Dostawca – rolnik ryczałtowy</div>
                  <xsl:apply-templates select="Nabywca" mode="firma"/>
                  <div>Dowód osobisty: seria <b><xsl:value-of select="$rr/SeriaDowodu"/></b>
                    nr <b><xsl:value-of select="$rr/NrDowodu"/></b></div>
                  <div>wydany dnia <xsl:value-of select="$rr/WydanyDnia"/>
                    przez <xsl:value-of select="$rr/WydanyPrzez"/></div>
                </div>
              </td>
            </tr>
          </table>

          <table class="rr-poz">
            <thead>
              <tr>
                <th>Lp.</th>
                <th>Nazwa produktu rolnego</th>
                <th>J.m.</th>
                <th>Ilość</th>
                <th>Cena jednostkowa bez podatku</th>
                <th>Wartość bez podatku</th>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="Pozycje//Towar">
                <tr>
                  <td class="c"><xsl:value-of select="position()"/></td>
                  <td><xsl:value-of select="Nazwa"/></td>
                  <td class="c"><xsl:value-of select="Jm"/></td>
                  <td class="n"><xsl:call-template name="ilosc"><xsl:with-param name="v" select="Ilość"/></xsl:call-template></td>
                  <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="(CenaNetto | CenaRabatowa | CenaBrutto)[1]"/></xsl:call-template></td>
                  <td class="n"><xsl:call-template name="kwota"><xsl:with-param name="v" select="WartośćNetto"/></xsl:call-template></td>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>

          <table class="rr-sum">
            <tr><td>Wartość produktów rolnych bez podatku</td>
              <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Podsumowanie/Netto"/></xsl:call-template></td></tr>
            <tr><td>Stawka zryczałtowanego zwrotu podatku</td>
              <td class="n"><xsl:value-of select="translate($rr/StawkaZwrotu, '.', ',')"/>%</td></tr>
            <tr><td>Kwota zryczałtowanego zwrotu podatku</td>
              <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Podsumowanie/VAT"/></xsl:call-template></td></tr>
            <tr><td>Wartość produktów rolnych wraz ze zwrotem podatku – do zapłaty</td>
              <td class="n"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Podsumowanie/Brutto"/></xsl:call-template></td></tr>
          </table>
          <xsl:if test="normalize-space(Podsumowanie/Słownie) != ''">
            <div class="slownie">Słownie: <xsl:value-of select="Podsumowanie/Słownie"/></div>
          </xsl:if>
          <xsl:call-template name="platnosc"/>
          <xsl:call-template name="uwagi"/>

          <div class="oswiadczenie">
            Oświadczam, że jestem rolnikiem ryczałtowym zwolnionym od podatku od towarów i usług
            na podstawie art. 43 ust. 1 pkt 3 ustawy o podatku od towarów i usług.
          </div>

          <table class="podpisy">
            <tr>
              <td>
                <div class="osoba"><xsl:value-of select="Wystawił"/></div>
                <div class="linia">Podpis nabywcy (wystawcy faktury)</div>
              </td>
              <td>
                <div class="osoba"></div>
                <div class="linia">Podpis dostawcy – rolnika ryczałtowego</div>
              </td>
            </tr>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

</xsl:stylesheet>
