# Sourced by the Wine scripts. norvak_wine_prefix_dir BUILD_DIR prints the
# prefix a program runs in. NORVAK_WINE_FONTS chooses how the Chinese font
# names reach the packaged face:
#   (empty)           wineprefix: FontSubstitutes and Wine's own Replacements
#   substitutes-only  wineprefix-substitutes: FontSubstitutes alone, as on a
#                     Windows system where the names are only aliases
# NORVAK_WINE_DPI (empty or 96, or another logical DPI such as 144 or 192)
# chooses a prefix whose display has that DPI: wineprefix-dpi144 and so on.
# NORVAK_WINE_PROFILE (empty, or a name of letters such as proxy) gives a test
# a prefix of its own whose user settings it may change (Internet Options)
# without touching the tests that run beside it: wineprefix-proxy.
norvak_wine_prefix_dir() {
  local dpi=${NORVAK_WINE_DPI:-96} suffix= profile=${NORVAK_WINE_PROFILE:-}
  case $profile in
    '') ;;
    *[!a-z]*) echo "unknown NORVAK_WINE_PROFILE='$profile' (lower-case letters)" >&2; return 2 ;;
    *) suffix=-$profile ;;
  esac
  case $dpi in
    96) ;;
    *[!0-9]*) echo "unknown NORVAK_WINE_DPI='$dpi' (a number of dots per inch)" >&2; return 2 ;;
    *) suffix=$suffix-dpi$dpi ;;
  esac
  case ${NORVAK_WINE_FONTS:-} in
    '') echo "$1/wineprefix$suffix" ;;
    substitutes-only) echo "$1/wineprefix-substitutes$suffix" ;;
    *) echo "unknown NORVAK_WINE_FONTS='$NORVAK_WINE_FONTS' (empty or substitutes-only)" >&2; return 2 ;;
  esac
}
