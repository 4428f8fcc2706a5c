<?xml version="1.0" encoding="UTF-8"?>
<!-- The printout of the kind "adres": an envelope (DL, 220 x 110 mm, the
     printout's own margins within it) or a label, the sender ("Nadawca") at the top left, the recipient
     ("Odbiorca") at the bottom right, each with the name, the street and
     the postal code with the city. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:template name="blok">
    <xsl:param name="firma"/>
    <div class="nazwa"><xsl:value-of select="$firma/Nazwa"/></div>
    <div><xsl:value-of select="$firma/Ulica"/></div>
    <div>
      <xsl:value-of select="$firma/Kod"/>
      <xsl:if test="normalize-space($firma/Kod) != '' and normalize-space($firma/Miasto) != ''">
        <xsl:text> </xsl:text>
      </xsl:if>
      <xsl:value-of select="$firma/Miasto"/>
    </div>
  </xsl:template>

  <xsl:template match="/">
    <html lang="pl">
      <head>
        <meta charset="UTF-8"/>
        <title>Adres</title>
        <style type="text/css">
@page { size: 220mm 110mm; margin: 0; }
html, body { margin: 0; padding: 0; }
body { font-family: "Lato", "Liberation Sans", "DejaVu Sans", Arial, sans-serif; color: #111; }
.koperta { position: relative; width: 100%; height: 86mm; overflow: hidden; }
.nadawca { position: absolute; left: 0; top: 0; width: 90mm; font-size: 9pt; line-height: 1.3; }
.odbiorca { position: absolute; right: 5mm; bottom: 4mm; width: 100mm; font-size: 12pt; line-height: 1.4; }
.et { font-size: 7pt; color: #555; text-transform: uppercase; letter-spacing: 0.5pt; margin-bottom: 1mm; }
.nazwa { font-weight: bold; }
        </style>
      </head>
      <body>
        <div class="koperta">
          <div class="nadawca">
            <div class="et">Nadawca</div>
            <xsl:call-template name="blok">
              <xsl:with-param name="firma" select="/Adres/Nadawca"/>
            </xsl:call-template>
          </div>
          <div class="odbiorca">
            <div class="et">Odbiorca</div>
            <xsl:call-template name="blok">
              <xsl:with-param name="firma" select="/Adres/Odbiorca"/>
            </xsl:call-template>
          </div>
        </div>
      </body>
    </html>
  </xsl:template>

</xsl:stylesheet>
