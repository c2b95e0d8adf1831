object FrameForm: TFrameForm
  Left = 190
  Top = 166
  ClientWidth = 721
  ClientHeight = 508
  Color = clGray
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsMDIForm
  Menu = MainMenu1
  Position = poDefaultPosOnly
  WindowMenu = Window1
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnResize = FormResize
  OnShow = FormShow
  object StatusBar1: TStatusBar
    Left = 0
    Top = 489
    Width = 721
    Height = 19
    Panels = <
      item
        Alignment = taCenter
        Width = 70
      end
      item
        Alignment = taCenter
        Width = 70
      end
      item
        Alignment = taCenter
        Width = 70
      end
      item
        Alignment = taCenter
        Width = 70
      end
      item
        Width = 400
      end>
    SimplePanel = False
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 721
    Height = 65
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 1
    object Bevel1: TBevel
      Left = 184
      Top = 5
      Width = 2
      Height = 55
    end
    object Bevel2: TBevel
      Left = 400
      Top = 5
      Width = 2
      Height = 55
    end
    object Bevel3: TBevel
      Left = 680
      Top = 5
      Width = 2
      Height = 55
    end
    object SpeedButton1: TSpeedButton
      Left = 8
      Top = 8
      Width = 25
      Height = 25
      Hint = 'イメージの新規作成'
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton1Click
    end
    object SpeedButton2: TSpeedButton
      Left = 32
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙを開く'
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton2Click
    end
    object SpeedButton3: TSpeedButton
      Left = 56
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙの一覧表示'
      GroupIndex = 1
      AllowAllUp = True
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton3Click
    end
    object SpeedButton4: TSpeedButton
      Left = 80
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ｻｲｽﾞを指定して一覧表示'
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton4Click
    end
    object SpeedButton11: TSpeedButton
      Left = 104
      Top = 8
      Width = 25
      Height = 25
      Hint = '印刷'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton11Click
    end
    object SpeedButton12: TSpeedButton
      Left = 128
      Top = 8
      Width = 25
      Height = 25
      Hint = '印刷ﾌﾟﾚﾋﾞｭｰ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton12Click
    end
    object SpeedButton13: TSpeedButton
      Left = 152
      Top = 8
      Width = 25
      Height = 25
      Hint = '印刷設定'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton13Click
    end
    object SpeedButton5: TSpeedButton
      Left = 8
      Top = 32
      Width = 25
      Height = 25
      Hint = '閉じる'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton5Click
    end
    object SpeedButton6: TSpeedButton
      Left = 32
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙの保存'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton6Click
    end
    object SpeedButton7: TSpeedButton
      Left = 56
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙのｺﾋﾟｰ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton7Click
    end
    object SpeedButton8: TSpeedButton
      Left = 80
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙの移動'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton8Click
    end
    object SpeedButton9: TSpeedButton
      Left = 104
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙ名変更'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton9Click
    end
    object SpeedButton10: TSpeedButton
      Left = 128
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾌｧｲﾙの削除'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton10Click
    end
    object SpeedButton14: TSpeedButton
      Left = 152
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾍﾙﾌﾟ'
      Caption = '?'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton14Click
    end
    object SpeedButton15: TSpeedButton
      Left = 192
      Top = 8
      Width = 25
      Height = 25
      Hint = '範囲指定'
      GroupIndex = 2
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton15Click
    end
    object SpeedButton16: TSpeedButton
      Left = 216
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾃｷｽﾄ'
      GroupIndex = 3
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton16Click
    end
    object SpeedButton17: TSpeedButton
      Left = 240
      Top = 8
      Width = 25
      Height = 25
      Hint = '範囲色'
      Caption = '口'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton17Click
    end
    object SpeedButton21: TSpeedButton
      Left = 264
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ｸﾘｱｰｸﾘｯﾌﾟﾎﾞｰﾄﾞ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton21Click
    end
    object SpeedButton18: TSpeedButton
      Left = 192
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ｺﾋﾟｰ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton18Click
    end
    object SpeedButton19: TSpeedButton
      Left = 216
      Top = 32
      Width = 25
      Height = 25
      Hint = '切り取り'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton19Click
    end
    object SpeedButton20: TSpeedButton
      Left = 240
      Top = 32
      Width = 25
      Height = 25
      Hint = '貼り付け'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton20Click
    end
    object SpeedButton45: TSpeedButton
      Left = 264
      Top = 32
      Width = 25
      Height = 25
      Hint = '位置を指定して貼り付け'
      Caption = 'L'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clMaroon
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton45Click
    end
    object SpeedButton23: TSpeedButton
      Left = 296
      Top = 8
      Width = 25
      Height = 25
      Hint = 'もとの大きさ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton23Click
    end
    object SpeedButton24: TSpeedButton
      Left = 320
      Top = 8
      Width = 25
      Height = 25
      Hint = 'もとの画像'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton24Click
    end
    object SpeedButton25: TSpeedButton
      Left = 296
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ｽﾄﾚｯﾁﾓｰﾄﾞ'
      GroupIndex = 4
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton25Click
    end
    object SpeedButton26: TSpeedButton
      Left = 320
      Top = 32
      Width = 25
      Height = 25
      Hint = '壁紙に設定'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton26Click
    end
    object SpeedButton46: TSpeedButton
      Left = 344
      Top = 8
      Width = 25
      Height = 25
      Hint = '余白の作成'
      Caption = 'S'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWhite
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton46Click
    end
    object SpeedButton47: TSpeedButton
      Left = 344
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ｱﾝﾄﾞｳ'
      Caption = 'U'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clYellow
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton47Click
    end
    object SpeedButton61: TSpeedButton
      Left = 368
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾄﾘﾐﾝｸﾞ'
      Caption = 'T'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWhite
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton61Click
    end
    object SpeedButton62: TSpeedButton
      Left = 368
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ｵｰﾊﾞｰﾋﾞｭｰ'
      GroupIndex = 6
      AllowAllUp = True
      Caption = 'OV'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clAqua
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton62Click
    end
    object SpeedButton27: TSpeedButton
      Left = 408
      Top = 8
      Width = 25
      Height = 25
      Hint = '反転'
      Caption = 'RB'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clMaroon
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton27Click
    end
    object SpeedButton28: TSpeedButton
      Left = 432
      Top = 8
      Width = 25
      Height = 25
      Hint = '90゛回転'
      Caption = '90'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton28Click
    end
    object SpeedButton30: TSpeedButton
      Left = 408
      Top = 32
      Width = 25
      Height = 25
      Hint = '270゛回転'
      Caption = '270'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clRed
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton30Click
    end
    object SpeedButton29: TSpeedButton
      Left = 432
      Top = 32
      Width = 25
      Height = 25
      Hint = '180゛回転'
      Caption = '180'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlack
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton29Click
    end
    object SpeedButton31: TSpeedButton
      Left = 464
      Top = 8
      Width = 25
      Height = 25
      Hint = '明るさ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton31Click
    end
    object SpeedButton32: TSpeedButton
      Left = 464
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ｺﾝﾄﾗｽﾄ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton32Click
    end
    object SpeedButton33: TSpeedButton
      Left = 488
      Top = 8
      Width = 25
      Height = 25
      Hint = '輪郭抽出'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton33Click
    end
    object SpeedButton34: TSpeedButton
      Left = 488
      Top = 32
      Width = 25
      Height = 25
      Hint = '輪郭描画'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton34Click
    end
    object SpeedButton35: TSpeedButton
      Left = 512
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ｴｯｼﾞ強調'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton35Click
    end
    object SpeedButton36: TSpeedButton
      Left = 512
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ぼかし'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton36Click
    end
    object SpeedButton37: TSpeedButton
      Left = 544
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾉｲｽﾞ除去'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton37Click
    end
    object SpeedButton38: TSpeedButton
      Left = 544
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton38Click
    end
    object SpeedButton39: TSpeedButton
      Left = 568
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾓｻﾞｲｸ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton39Click
    end
    object SpeedButton40: TSpeedButton
      Left = 568
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾈｶﾞﾃｨﾌﾞ'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton40Click
    end
    object SpeedButton59: TSpeedButton
      Left = 592
      Top = 8
      Width = 25
      Height = 25
      Hint = 'RGB補正'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton59Click
    end
    object SpeedButton60: TSpeedButton
      Left = 592
      Top = 32
      Width = 25
      Height = 25
      Hint = '色数の変更'
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton60Click
    end
    object SpeedButton41: TSpeedButton
      Left = 624
      Top = 8
      Width = 25
      Height = 25
      Hint = '単色表示'
      Caption = 'MO'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlack
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton41Click
    end
    object SpeedButton42: TSpeedButton
      Left = 624
      Top = 32
      Width = 25
      Height = 25
      Hint = '額縁効果'
      Caption = 'FR'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clPurple
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton42Click
    end
    object SpeedButton43: TSpeedButton
      Left = 648
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ﾋｽﾄｸﾞﾗﾑ'
      GroupIndex = 7
      AllowAllUp = True
      Caption = 'HG'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clAqua
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton43Click
    end
    object SpeedButton44: TSpeedButton
      Left = 648
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ｺﾝﾄﾛｰﾙｾﾝﾀｰ'
      Caption = 'CC'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWhite
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton44Click
    end
    object SpeedButton48: TSpeedButton
      Left = 688
      Top = 8
      Width = 25
      Height = 25
      Hint = 'ｱﾝﾄﾞｳを有効にする'
      GroupIndex = 5
      AllowAllUp = True
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton48Click
    end
    object SpeedButton22: TSpeedButton
      Left = 688
      Top = 32
      Width = 25
      Height = 25
      Hint = 'ﾒﾆｭｰｽﾋﾟｰﾄﾞﾊﾞｰを隠す'
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton22Click
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 65
    Width = 65
    Height = 424
    Align = alLeft
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 2
    object SpeedButton49: TSpeedButton
      Tag = 49
      Left = 8
      Top = 8
      Width = 25
      Height = 25
      Hint = '四角'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton50: TSpeedButton
      Tag = 50
      Left = 32
      Top = 8
      Width = 25
      Height = 25
      Hint = '角丸の四角'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton51: TSpeedButton
      Tag = 51
      Left = 8
      Top = 32
      Width = 25
      Height = 25
      Hint = '円'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton52: TSpeedButton
      Tag = 52
      Left = 32
      Top = 32
      Width = 25
      Height = 25
      Hint = '楕円'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton53: TSpeedButton
      Tag = 53
      Left = 8
      Top = 56
      Width = 25
      Height = 25
      Hint = '直線'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton54: TSpeedButton
      Tag = 54
      Left = 32
      Top = 56
      Width = 25
      Height = 25
      Hint = '点'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton55: TSpeedButton
      Tag = 55
      Left = 8
      Top = 80
      Width = 25
      Height = 25
      Hint = 'ﾌﾞﾗｼ'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton56: TSpeedButton
      Tag = 56
      Left = 32
      Top = 80
      Width = 25
      Height = 25
      Hint = 'ｽﾌﾟﾚｰ'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      Caption = 'SP'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton49Click
    end
    object SpeedButton57: TSpeedButton
      Tag = 57
      Left = 8
      Top = 104
      Width = 25
      Height = 25
      Hint = 'ぬりつぶし'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton49Click
    end
    object SpeedButton63: TSpeedButton
      Tag = 63
      Left = 32
      Top = 104
      Width = 25
      Height = 25
      Hint = '消しｺﾞﾑ'
      GroupIndex = 6
      AllowAllUp = True
      Enabled = False
      Caption = 'ER'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clAqua
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      ParentShowHint = False
      ShowHint = True
      OnClick = SpeedButton49Click
    end
    object Bevel4: TBevel
      Left = 5
      Top = 136
      Width = 55
      Height = 2
    end
    object Panel3: TPanel
      Left = 5
      Top = 144
      Width = 25
      Height = 25
      Hint = '描画色'
      BevelInner = bvLowered
      Color = clBlue
      ParentShowHint = False
      ShowHint = True
      OnMouseDown = Panel3MouseDown
      OnMouseMove = Panel3MouseMove
    end
    object Button1: TButton
      Left = 35
      Top = 144
      Width = 25
      Height = 25
      Hint = '描画色'
      Caption = '...'
      ParentShowHint = False
      ShowHint = True
      OnClick = Button1Click
    end
    object Panel4: TPanel
      Left = 5
      Top = 176
      Width = 25
      Height = 25
      Hint = '内部の描画色'
      BevelInner = bvLowered
      Color = clBtnFace
      ParentShowHint = False
      ShowHint = True
      OnMouseDown = Panel4MouseDown
      OnMouseMove = Panel4MouseMove
    end
    object Button2: TButton
      Left = 35
      Top = 176
      Width = 25
      Height = 25
      Hint = '内部の描画色'
      Caption = '...'
      ParentShowHint = False
      ShowHint = True
      OnClick = Button2Click
    end
    object Panel5: TPanel
      Left = 5
      Top = 208
      Width = 35
      Height = 25
      BevelInner = bvLowered
      Color = clWhite
      object Image1: TImage
        Left = 2
        Top = 2
        Width = 31
        Height = 21
        Hint = '描画の線の太さ'
        Align = alClient
        ParentShowHint = False
        ShowHint = True
        OnMouseDown = Image1MouseDown
      end
    end
    object UpDown1: TUpDown
      Left = 40
      Top = 208
      Width = 21
      Height = 24
      Hint = '描画の線の太さ'
      Min = 1
      Max = 20
      Position = 1
      ParentShowHint = False
      ShowHint = True
      TabOrder = 0
      Wrap = False
      OnClick = UpDown1Click
    end
    object SpeedButton58: TSpeedButton
      Left = 35
      Top = 240
      Width = 25
      Height = 25
      Hint = 'ﾄﾞﾛｰｽﾋﾟｰﾄﾞﾊﾞｰを隠す'
      ParentShowHint = False
      ShowHint = True
      NumGlyphs = 2
      OnClick = SpeedButton58Click
    end
    object Panel7: TPanel
      Left = 9
      Top = 243
      Width = 20
      Height = 20
      BevelInner = bvLowered
      Color = clBlue
    end
    object Panel8: TPanel
      Left = 5
      Top = 272
      Width = 55
      Height = 38
      BevelInner = bvRaised
      BevelOuter = bvLowered
      Color = clBtnFace
      OnMouseDown = Panel8MouseDown
      object Label1: TLabel
        Left = 7
        Top = 3
        Caption = 'R'
        Font.Charset = SHIFTJIS_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'ＭＳ Ｐゴシック'
        Font.Style = []
        ParentFont = False
        OnMouseDown = Label1MouseDown
      end
      object Label2: TLabel
        Left = 7
        Top = 13
        Caption = 'G'
        Font.Charset = SHIFTJIS_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'ＭＳ Ｐゴシック'
        Font.Style = []
        ParentFont = False
        OnMouseDown = Label2MouseDown
      end
      object Label3: TLabel
        Left = 7
        Top = 23
        Caption = 'B'
        Font.Charset = SHIFTJIS_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'ＭＳ Ｐゴシック'
        Font.Style = []
        ParentFont = False
        OnMouseDown = Label3MouseDown
      end
      object Label4: TLabel
        Left = 24
        Top = 3
        Caption = '0'
        Font.Charset = SHIFTJIS_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'ＭＳ Ｐゴシック'
        Font.Style = []
        ParentFont = False
        OnMouseDown = Label4MouseDown
      end
      object Label5: TLabel
        Left = 24
        Top = 13
        Caption = '0'
        Font.Charset = SHIFTJIS_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'ＭＳ Ｐゴシック'
        Font.Style = []
        ParentFont = False
        OnMouseDown = Label5MouseDown
      end
      object Label6: TLabel
        Left = 24
        Top = 23
        Caption = '255'
        Font.Charset = SHIFTJIS_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'ＭＳ Ｐゴシック'
        Font.Style = []
        ParentFont = False
        OnMouseDown = Label6MouseDown
      end
    end
    object Panel6: TPanel
      Left = 7
      Top = 316
      Width = 49
      Height = 101
      BevelInner = bvLowered
      Color = clBtnFace
      object Image2: TImage
        Left = 2
        Top = 2
        Width = 45
        Height = 97
        Align = alClient
        Picture.Data = {
          07544269746D6170BE330000424DBE3300000000000036000000280000002D00
          000061000000010018000000000088330000130B0000130B0000000000000000
          000000000000000C00001700002300002E00003A00004600005100005D000068
          00007400008000008B0000970000A20000AE0000B90000C50000D10000DC0000
          E80000F30000FF0B0BFF1616FF2121FF2C2CFF3737FF4343FF4E4EFF5959FF64
          64FF6F6FFF7A7AFF8585FF9090FF9B9BFFA6A6FFB1B1FFBCBCFFC8C8FFD3D3FF
          DEDEFFE9E9FFF4F4FF0000000000010C00011700022300032E00043A00044600
          055100065D00076800077400088000098B000997000AA2000BAE000CB9000CC5
          000DD1000EDC000EE8000FF30010FF0B1AFF1625FF212FFF2C3AFF3744FF434E
          FF4E59FF5963FF646DFF6F78FF7A82FF858DFF9097FF9BA1FFA6ACFFB1B6FFBC
          C1FFC8CBFFD3D5FFDEE0FFE9EAFFF4F5FF0000000000010C0003170004230006
          2E00073A000946000A51000C5D000D68000E7400108000118B0013970014A200
          16AE0017B90019C5001AD1001CDC001DE8001EF30020FF0B2AFF1633FF213DFF
          2C47FF3750FF435AFF4E64FF596DFF6477FF6F81FF7A8BFF8594FF909EFF9BA8
          FFA6B1FFB1BBFFBCC5FFC8CEFFD3D8FFDEE2FFE9ECFFF4F5FF0000000000020C
          00041700072300092E000B3A000D46000F5100115D001468001674001880001A
          8B001C97001EA20021AE0023B90025C50027D10029DC002BE8002EF30030FF0B
          39FF1642FF214BFF2C54FF375DFF4366FF4E6FFF5978FF6481FF6F8AFF7A93FF
          859CFF90A5FF9BAEFFA6B7FFB1C0FFBCC9FFC8D2FFD3DBFFDEE4FFE9EDFFF4F6
          FF0000000000030C000617000923000C2E000E3A00114600145100175D001A68
          001D7400208000238B0026970029A2002BAE002EB90031C50034D10037DC003A
          E8003DF30040FF0B48FF1650FF2159FF2C61FF3769FF4372FF4E7AFF5982FF64
          8BFF6F93FF7A9BFF85A4FF90ACFF9BB4FFA6BCFFB1C5FFBCCDFFC8D5FFD3DEFF
          DEE6FFE9EEFFF4F7FF0000000000040C000717000B23000E2E00123A00164600
          1951001D5D002168002474002880002B8B002F970033A20036AE003AB9003EC5
          0041D10045DC0048E8004CF30050FF0B57FF165FFF2167FF2C6EFF3776FF437D
          FF4E85FF598DFF6494FF6F9CFF7AA4FF85ABFF90B3FF9BBAFFA6C2FFB1CAFFBC
          D1FFC8D9FFD3E1FFDEE8FFE9F0FFF4F7FF0000000000040C000917000D230011
          2E00163A001A46001E5100235D002768002B7400308000348B003997003DA200
          41AE0046B9004AC5004ED10053DC0057E8005BF30060FF0B67FF166DFF2174FF
          2C7BFF3782FF4389FF4E90FF5997FF649EFF6FA5FF7AACFF85B3FF90BAFF9BC1
          FFA6C8FFB1CEFFBCD5FFC8DCFFD3E3FFDEEAFFE9F1FFF4F8FF0000000000050C
          000A17000F2300142E00193A001E4600235100295D002E68003374003880003D
          8B0042970047A2004CAE0051B90056C5005BD10060DC0065E8006AF30070FF0B
          76FF167CFF2182FF2C89FF378FFF4395FF4E9BFF59A1FF64A8FF6FAEFF7AB4FF
          85BAFF90C1FF9BC7FFA6CDFFB1D3FFBCDAFFC8E0FFD3E6FFDEECFFE9F3FFF4F9
          FF0000000000060C000C1700112300172E001D3A002346002951002E5D003468
          003A7400408000468B004B970051A20057AE005DB90063C50068D1006EDC0074
          E8007AF30080FF0B85FF168BFF2190FF2C96FF379BFF43A1FF4EA6FF59ACFF64
          B1FF6FB7FF7ABCFF85C2FF90C8FF9BCDFFA6D3FFB1D8FFBCDEFFC8E3FFD3E9FF
          DEEEFFE9F4FFF4F9FF0000000000070C000D17001423001A2E00213A00274600
          2E5100345D003B68004174004880004E8B005597005BA20062AE0068B9006FC5
          0075D1007CDC0082E80089F3008FFF0B94FF1699FF219EFF2CA3FF37A8FF43AD
          FF4EB1FF59B6FF64BBFF6FC0FF7AC5FF85CAFF90CEFF9BD3FFA6D8FFB1DDFFBC
          E2FFC8E7FFD3ECFFDEF0FFE9F5FFF4FAFF0000000000070C000E17001623001D
          2E00243A002B46003351003A5D00416800487400508000578B005E970065A200
          6DAE0074B9007BC50082D1008ADC0091E80098F3009FFF0BA4FF16A8FF21ACFF
          2CB0FF37B4FF43B8FF4EBCFF59C1FF64C5FF6FC9FF7ACDFF85D1FF90D5FF9BDA
          FFA6DEFFB1E2FFBCE6FFC8EAFFD3EEFFDEF3FFE9F7FFF4FBFF0000000000080C
          00101700182300202E00283A00304600385100405D0048680050740058800060
          8B0068970070A20078AE0080B90087C5008FD10097DC009FE800A7F300AFFF0B
          B3FF16B6FF21BAFF2CBDFF37C1FF43C4FF4EC8FF59CBFF64CEFF6FD2FF7AD5FF
          85D9FF90DCFF9BE0FFA6E3FFB1E7FFBCEAFFC8EEFFD3F1FFDEF5FFE9F8FFF4FC
          FF0000000000090C001117001A2300232E002B3A003446003D5100465D004E68
          00577400608000688B007197007AA20082AE008BB90094C5009CD100A5DC00AE
          E800B7F300BFFF0BC2FF16C5FF21C8FF2CCAFF37CDFF43D0FF4ED3FF59D5FF64
          D8FF6FDBFF7ADEFF85E1FF90E3FF9BE6FFA6E9FFB1ECFFBCEEFFC8F1FFD3F4FF
          DEF7FFE9F9FFF4FCFF0000000000090C001317001C2300262E002F3A00394600
          4251004B5D005568005E7400688000718B007A970084A2008DAE0097B900A0C5
          00AAD100B3DC00BCE800C6F300CFFF0BD1FF16D3FF21D5FF2CD8FF37DAFF43DC
          FF4EDEFF59E0FF64E2FF6FE4FF7AE6FF85E8FF90EAFF9BECFFA6EEFFB1F0FFBC
          F3FFC8F5FFD3F7FFDEF9FFE9FBFFF4FDFF00000000000A0C001417001E230029
          2E00333A003D4600475100515D005B68006574007080007A8B008497008EA200
          98AE00A2B900ACC500B7D100C1DC00CBE800D5F300DFFF0BE1FF16E2FF21E3FF
          2CE5FF37E6FF43E7FF4EE9FF59EAFF64ECFF6FEDFF7AEEFF85F0FF90F1FF9BF3
          FFA6F4FFB1F5FFBCF7FFC8F8FFD3F9FFDEFBFFE9FCFFF4FEFF00000000000B0C
          001617002123002B2E00363A004146004C5100575D006268006D740078800082
          8B008D970098A200A3AE00AEB900B9C500C4D100CEDC00D9E800E4F300EFFF0B
          F0FF16F0FF21F1FF2CF2FF37F3FF43F3FF4EF4FF59F5FF64F5FF6FF6FF7AF7FF
          85F7FF90F8FF9BF9FFA6F9FFB1FAFFBCFBFFC8FCFFD3FCFFDEFDFFE9FEFFF4FE
          FF00000000000C0C001717002323002E2E003A3A004646005151005D5D006868
          007474008080008B8B00979700A2A200AEAE00B9B900C5C500D1D100DCDC00E8
          E800F3F300FFFF0BFFFF16FFFF21FFFF2CFFFF37FFFF43FFFF4EFFFF59FFFF64
          FFFF6FFFFF7AFFFF85FFFF90FFFF9BFFFFA6FFFFB1FFFFBCFFFFC8FFFFD3FFFF
          DEFFFFE9FFFFF4FFFF00000000000C0B001716002321002E2B003A3600464100
          514C005D5700686200746D008078008B8200978D00A29800AEA300B9AE00C5B9
          00D1C400DCCE00E8D900F3E400FFEF0BFFF016FFF021FFF12CFFF237FFF343FF
          F34EFFF459FFF564FFF56FFFF67AFFF785FFF790FFF89BFFF9A6FFF9B1FFFABC
          FFFBC8FFFCD3FFFCDEFFFDE9FFFEF4FFFE00000000000C0A00171400231E002E
          29003A3300463D005147005D5100685B007465008070008B7A00978400A28E00
          AE9800B9A200C5AC00D1B700DCC100E8CB00F3D500FFDF0BFFE116FFE221FFE3
          2CFFE537FFE643FFE74EFFE959FFEA64FFEC6FFFED7AFFEE85FFF090FFF19BFF
          F3A6FFF4B1FFF5BCFFF7C8FFF8D3FFF9DEFFFBE9FFFCF4FFFE00000000000C09
          00171300231C002E26003A2F004639005142005D4B00685500745E008068008B
          7100977A00A28400AE8D00B99700C5A000D1AA00DCB300E8BC00F3C600FFCF0B
          FFD116FFD321FFD52CFFD837FFDA43FFDC4EFFDE59FFE064FFE26FFFE47AFFE6
          85FFE890FFEA9BFFECA6FFEEB1FFF0BCFFF3C8FFF5D3FFF7DEFFF9E9FFFBF4FF
          FD00000000000C0900171100231A002E23003A2B00463400513D005D4600684E
          007457008060008B6800977100A27A00AE8200B98B00C59400D19C00DCA500E8
          AE00F3B700FFBF0BFFC216FFC521FFC82CFFCA37FFCD43FFD04EFFD359FFD564
          FFD86FFFDB7AFFDE85FFE190FFE39BFFE6A6FFE9B1FFECBCFFEEC8FFF1D3FFF4
          DEFFF7E9FFF9F4FFFC00000000000C08001710002318002E20003A2800463000
          5138005D40006848007450008058008B6000976800A27000AE7800B98000C587
          00D18F00DC9700E89F00F3A700FFAF0BFFB316FFB621FFBA2CFFBD37FFC143FF
          C44EFFC859FFCB64FFCE6FFFD27AFFD585FFD990FFDC9BFFE0A6FFE3B1FFE7BC
          FFEAC8FFEED3FFF1DEFFF5E9FFF8F4FFFC00000000000C0700170E002316002E
          1D003A2400462B005133005D3A006841007448008050008B5700975E00A26500
          AE6D00B97400C57B00D18200DC8A00E89100F39800FF9F0BFFA416FFA821FFAC
          2CFFB037FFB443FFB84EFFBC59FFC164FFC56FFFC97AFFCD85FFD190FFD59BFF
          DAA6FFDEB1FFE2BCFFE6C8FFEAD3FFEEDEFFF3E9FFF7F4FFFB00000000000C07
          00170D002314002E1A003A2100462700512E005D3400683B007441008048008B
          4E00975500A25B00AE6200B96800C56F00D17500DC7C00E88200F38900FF8F0B
          FF9416FF9921FF9E2CFFA337FFA843FFAD4EFFB159FFB664FFBB6FFFC07AFFC5
          85FFCA90FFCE9BFFD3A6FFD8B1FFDDBCFFE2C8FFE7D3FFECDEFFF0E9FFF5F4FF
          FA00000000000C0600170C002311002E17003A1D004623005129005D2E006834
          00743A008040008B4600974B00A25100AE5700B95D00C56300D16800DC6E00E8
          7400F37A00FF800BFF8516FF8B21FF902CFF9637FF9B43FFA14EFFA659FFAC64
          FFB16FFFB77AFFBC85FFC290FFC89BFFCDA6FFD3B1FFD8BCFFDEC8FFE3D3FFE9
          DEFFEEE9FFF4F4FFF900000000000C0500170A00230F002E14003A1900461E00
          5123005D2900682E007433008038008B3D00974200A24700AE4C00B95100C556
          00D15B00DC6000E86500F36A00FF700BFF7616FF7C21FF822CFF8937FF8F43FF
          954EFF9B59FFA164FFA86FFFAE7AFFB485FFBA90FFC19BFFC7A6FFCDB1FFD3BC
          FFDAC8FFE0D3FFE6DEFFECE9FFF3F4FFF900000000000C0400170900230D002E
          11003A1600461A00511E005D2300682700742B008030008B3400973900A23D00
          AE4100B94600C54A00D14E00DC5300E85700F35B00FF600BFF6716FF6D21FF74
          2CFF7B37FF8243FF894EFF9059FF9764FF9E6FFFA57AFFAC85FFB390FFBA9BFF
          C1A6FFC8B1FFCEBCFFD5C8FFDCD3FFE3DEFFEAE9FFF1F4FFF800000000000C04
          00170700230B002E0E003A12004616005119005D1D006821007424008028008B
          2B00972F00A23300AE3600B93A00C53E00D14100DC4500E84800F34C00FF500B
          FF5716FF5F21FF672CFF6E37FF7643FF7D4EFF8559FF8D64FF946FFF9C7AFFA4
          85FFAB90FFB39BFFBAA6FFC2B1FFCABCFFD1C8FFD9D3FFE1DEFFE8E9FFF0F4FF
          F700000000000C03001706002309002E0C003A0E004611005114005D1700681A
          00741D008020008B2300972600A22900AE2B00B92E00C53100D13400DC3700E8
          3A00F33D00FF400BFF4816FF5021FF592CFF6137FF6943FF724EFF7A59FF8264
          FF8B6FFF937AFF9B85FFA490FFAC9BFFB4A6FFBCB1FFC5BCFFCDC8FFD5D3FFDE
          DEFFE6E9FFEEF4FFF700000000000C02001704002307002E09003A0B00460D00
          510F005D11006814007416008018008B1A00971C00A21E00AE2100B92300C525
          00D12700DC2900E82B00F32E00FF300BFF3916FF4221FF4B2CFF5437FF5D43FF
          664EFF6F59FF7864FF816FFF8A7AFF9385FF9C90FFA59BFFAEA6FFB7B1FFC0BC
          FFC9C8FFD2D3FFDBDEFFE4E9FFEDF4FFF600000000000C01001703002304002E
          06003A0700460900510A005D0C00680D00740E008010008B1100971300A21400
          AE1600B91700C51900D11A00DC1C00E81D00F31E00FF200BFF2A16FF3321FF3D
          2CFF4737FF5043FF5A4EFF6459FF6D64FF776FFF817AFF8B85FF9490FF9E9BFF
          A8A6FFB1B1FFBBBCFFC5C8FFCED3FFD8DEFFE2E9FFECF4FFF500000000000C01
          001701002302002E03003A04004604005105005D06006807007407008008008B
          0900970900A20A00AE0B00B90C00C50C00D10D00DC0E00E80E00F30F00FF100B
          FF1A16FF2521FF2F2CFF3A37FF4443FF4E4EFF5959FF6364FF6D6FFF787AFF82
          85FF8D90FF979BFFA1A6FFACB1FFB6BCFFC1C8FFCBD3FFD5DEFFE0E9FFEAF4FF
          F500000000000C00001700002300002E00003A00004600005100005D00006800
          007400008000008B0000970000A20000AE0000B90000C50000D10000DC0000E8
          0000F30000FF000BFF0B16FF1621FF212CFF2C37FF3743FF434EFF4E59FF5964
          FF646FFF6F7AFF7A85FF8590FF909BFF9BA6FFA6B1FFB1BCFFBCC8FFC8D3FFD3
          DEFFDEE9FFE9F4FFF400000000010C00011700022300032E00043A0004460005
          5100065D00076800077400088000098B000997000AA2000BAE000CB9000CC500
          0DD1000EDC000EE8000FF30010FF001AFF0B25FF162FFF213AFF2C44FF374EFF
          4359FF4E63FF596DFF6478FF6F82FF7A8DFF8597FF90A1FF9BACFFA6B6FFB1C1
          FFBCCBFFC8D5FFD3E0FFDEEAFFE9F5FFF400000000010C00031700042300062E
          00073A000946000A51000C5D000D68000E7400108000118B0013970014A20016
          AE0017B90019C5001AD1001CDC001DE8001EF30020FF002AFF0B33FF163DFF21
          47FF2C50FF375AFF4364FF4E6DFF5977FF6481FF6F8BFF7A94FF859EFF90A8FF
          9BB1FFA6BBFFB1C5FFBCCEFFC8D8FFD3E2FFDEECFFE9F5FFF400000000020C00
          041700072300092E000B3A000D46000F5100115D001468001674001880001A8B
          001C97001EA20021AE0023B90025C50027D10029DC002BE8002EF30030FF0039
          FF0B42FF164BFF2154FF2C5DFF3766FF436FFF4E78FF5981FF648AFF6F93FF7A
          9CFF85A5FF90AEFF9BB7FFA6C0FFB1C9FFBCD2FFC8DBFFD3E4FFDEEDFFE9F6FF
          F400000000030C000617000923000C2E000E3A00114600145100175D001A6800
          1D7400208000238B0026970029A2002BAE002EB90031C50034D10037DC003AE8
          003DF30040FF0048FF0B50FF1659FF2161FF2C69FF3772FF437AFF4E82FF598B
          FF6493FF6F9BFF7AA4FF85ACFF90B4FF9BBCFFA6C5FFB1CDFFBCD5FFC8DEFFD3
          E6FFDEEEFFE9F7FFF400000000040C000717000B23000E2E00123A0016460019
          51001D5D002168002474002880002B8B002F970033A20036AE003AB9003EC500
          41D10045DC0048E8004CF30050FF0057FF0B5FFF1667FF216EFF2C76FF377DFF
          4385FF4E8DFF5994FF649CFF6FA4FF7AABFF85B3FF90BAFF9BC2FFA6CAFFB1D1
          FFBCD9FFC8E1FFD3E8FFDEF0FFE9F7FFF400000000040C000917000D2300112E
          00163A001A46001E5100235D002768002B7400308000348B003997003DA20041
          AE0046B9004AC5004ED10053DC0057E8005BF30060FF0067FF0B6DFF1674FF21
          7BFF2C82FF3789FF4390FF4E97FF599EFF64A5FF6FACFF7AB3FF85BAFF90C1FF
          9BC8FFA6CEFFB1D5FFBCDCFFC8E3FFD3EAFFDEF1FFE9F8FFF400000000050C00
          0A17000F2300142E00193A001E4600235100295D002E68003374003880003D8B
          0042970047A2004CAE0051B90056C5005BD10060DC0065E8006AF30070FF0076
          FF0B7CFF1682FF2189FF2C8FFF3795FF439BFF4EA1FF59A8FF64AEFF6FB4FF7A
          BAFF85C1FF90C7FF9BCDFFA6D3FFB1DAFFBCE0FFC8E6FFD3ECFFDEF3FFE9F9FF
          F400000000060C000C1700112300172E001D3A002346002951002E5D00346800
          3A7400408000468B004B970051A20057AE005DB90063C50068D1006EDC0074E8
          007AF30080FF0085FF0B8BFF1690FF2196FF2C9BFF37A1FF43A6FF4EACFF59B1
          FF64B7FF6FBCFF7AC2FF85C8FF90CDFF9BD3FFA6D8FFB1DEFFBCE3FFC8E9FFD3
          EEFFDEF4FFE9F9FFF400000000070C000D17001423001A2E00213A002746002E
          5100345D003B68004174004880004E8B005597005BA20062AE0068B9006FC500
          75D1007CDC0082E80089F3008FFF0094FF0B99FF169EFF21A3FF2CA8FF37ADFF
          43B1FF4EB6FF59BBFF64C0FF6FC5FF7ACAFF85CEFF90D3FF9BD8FFA6DDFFB1E2
          FFBCE7FFC8ECFFD3F0FFDEF5FFE9FAFFF400000000070C000E17001623001D2E
          00243A002B46003351003A5D00416800487400508000578B005E970065A2006D
          AE0074B9007BC50082D1008ADC0091E80098F3009FFF00A4FF0BA8FF16ACFF21
          B0FF2CB4FF37B8FF43BCFF4EC1FF59C5FF64C9FF6FCDFF7AD1FF85D5FF90DAFF
          9BDEFFA6E2FFB1E6FFBCEAFFC8EEFFD3F3FFDEF7FFE9FBFFF400000000080C00
          101700182300202E00283A00304600385100405D00486800507400588000608B
          0068970070A20078AE0080B90087C5008FD10097DC009FE800A7F300AFFF00B3
          FF0BB6FF16BAFF21BDFF2CC1FF37C4FF43C8FF4ECBFF59CEFF64D2FF6FD5FF7A
          D9FF85DCFF90E0FF9BE3FFA6E7FFB1EAFFBCEEFFC8F1FFD3F5FFDEF8FFE9FCFF
          F400000000090C001117001A2300232E002B3A003446003D5100465D004E6800
          577400608000688B007197007AA20082AE008BB90094C5009CD100A5DC00AEE8
          00B7F300BFFF00C2FF0BC5FF16C8FF21CAFF2CCDFF37D0FF43D3FF4ED5FF59D8
          FF64DBFF6FDEFF7AE1FF85E3FF90E6FF9BE9FFA6ECFFB1EEFFBCF1FFC8F4FFD3
          F7FFDEF9FFE9FCFFF400000000090C001317001C2300262E002F3A0039460042
          51004B5D005568005E7400688000718B007A970084A2008DAE0097B900A0C500
          AAD100B3DC00BCE800C6F300CFFF00D1FF0BD3FF16D5FF21D8FF2CDAFF37DCFF
          43DEFF4EE0FF59E2FF64E4FF6FE6FF7AE8FF85EAFF90ECFF9BEEFFA6F0FFB1F3
          FFBCF5FFC8F7FFD3F9FFDEFBFFE9FDFFF4000000000A0C001417001E2300292E
          00333A003D4600475100515D005B68006574007080007A8B008497008EA20098
          AE00A2B900ACC500B7D100C1DC00CBE800D5F300DFFF00E1FF0BE2FF16E3FF21
          E5FF2CE6FF37E7FF43E9FF4EEAFF59ECFF64EDFF6FEEFF7AF0FF85F1FF90F3FF
          9BF4FFA6F5FFB1F7FFBCF8FFC8F9FFD3FBFFDEFCFFE9FEFFF4000000000B0C00
          1617002123002B2E00363A004146004C5100575D006268006D7400788000828B
          008D970098A200A3AE00AEB900B9C500C4D100CEDC00D9E800E4F300EFFF00F0
          FF0BF0FF16F1FF21F2FF2CF3FF37F3FF43F4FF4EF5FF59F5FF64F6FF6FF7FF7A
          F7FF85F8FF90F9FF9BF9FFA6FAFFB1FBFFBCFCFFC8FCFFD3FDFFDEFEFFE9FEFF
          F4000000000C0C001717002323002E2E003A3A004646005151005D5D00686800
          7474008080008B8B00979700A2A200AEAE00B9B900C5C500D1D100DCDC00E8E8
          00F3F300FFFF00FFFF0BFFFF16FFFF21FFFF2CFFFF37FFFF43FFFF4EFFFF59FF
          FF64FFFF6FFFFF7AFFFF85FFFF90FFFF9BFFFFA6FFFFB1FFFFBCFFFFC8FFFFD3
          FFFFDEFFFFE9FFFFF4000000000C0B001716002321002E2B003A360046410051
          4C005D5700686200746D008078008B8200978D00A29800AEA300B9AE00C5B900
          D1C400DCCE00E8D900F3E400FFEF00FFF00BFFF016FFF121FFF22CFFF337FFF3
          43FFF44EFFF559FFF564FFF66FFFF77AFFF785FFF890FFF99BFFF9A6FFFAB1FF
          FBBCFFFCC8FFFCD3FFFDDEFFFEE9FFFEF4000000000C0A00171400231E002E29
          003A3300463D005147005D5100685B007465008070008B7A00978400A28E00AE
          9800B9A200C5AC00D1B700DCC100E8CB00F3D500FFDF00FFE10BFFE216FFE321
          FFE52CFFE637FFE743FFE94EFFEA59FFEC64FFED6FFFEE7AFFF085FFF190FFF3
          9BFFF4A6FFF5B1FFF7BCFFF8C8FFF9D3FFFBDEFFFCE9FFFEF4000000000C0900
          171300231C002E26003A2F004639005142005D4B00685500745E008068008B71
          00977A00A28400AE8D00B99700C5A000D1AA00DCB300E8BC00F3C600FFCF00FF
          D10BFFD316FFD521FFD82CFFDA37FFDC43FFDE4EFFE059FFE264FFE46FFFE67A
          FFE885FFEA90FFEC9BFFEEA6FFF0B1FFF3BCFFF5C8FFF7D3FFF9DEFFFBE9FFFD
          F4000000000C0900171100231A002E23003A2B00463400513D005D4600684E00
          7457008060008B6800977100A27A00AE8200B98B00C59400D19C00DCA500E8AE
          00F3B700FFBF00FFC20BFFC516FFC821FFCA2CFFCD37FFD043FFD34EFFD559FF
          D864FFDB6FFFDE7AFFE185FFE390FFE69BFFE9A6FFECB1FFEEBCFFF1C8FFF4D3
          FFF7DEFFF9E9FFFCF4000000000C08001710002318002E20003A280046300051
          38005D40006848007450008058008B6000976800A27000AE7800B98000C58700
          D18F00DC9700E89F00F3A700FFAF00FFB30BFFB616FFBA21FFBD2CFFC137FFC4
          43FFC84EFFCB59FFCE64FFD26FFFD57AFFD985FFDC90FFE09BFFE3A6FFE7B1FF
          EABCFFEEC8FFF1D3FFF5DEFFF8E9FFFCF4000000000C0700170E002316002E1D
          003A2400462B005133005D3A006841007448008050008B5700975E00A26500AE
          6D00B97400C57B00D18200DC8A00E89100F39800FF9F00FFA40BFFA816FFAC21
          FFB02CFFB437FFB843FFBC4EFFC159FFC564FFC96FFFCD7AFFD185FFD590FFDA
          9BFFDEA6FFE2B1FFE6BCFFEAC8FFEED3FFF3DEFFF7E9FFFBF4000000000C0700
          170D002314002E1A003A2100462700512E005D3400683B007441008048008B4E
          00975500A25B00AE6200B96800C56F00D17500DC7C00E88200F38900FF8F00FF
          940BFF9916FF9E21FFA32CFFA837FFAD43FFB14EFFB659FFBB64FFC06FFFC57A
          FFCA85FFCE90FFD39BFFD8A6FFDDB1FFE2BCFFE7C8FFECD3FFF0DEFFF5E9FFFA
          F4000000000C0600170C002311002E17003A1D004623005129005D2E00683400
          743A008040008B4600974B00A25100AE5700B95D00C56300D16800DC6E00E874
          00F37A00FF8000FF850BFF8B16FF9021FF962CFF9B37FFA143FFA64EFFAC59FF
          B164FFB76FFFBC7AFFC285FFC890FFCD9BFFD3A6FFD8B1FFDEBCFFE3C8FFE9D3
          FFEEDEFFF4E9FFF9F4000000000C0500170A00230F002E14003A1900461E0051
          23005D2900682E007433008038008B3D00974200A24700AE4C00B95100C55600
          D15B00DC6000E86500F36A00FF7000FF760BFF7C16FF8221FF892CFF8F37FF95
          43FF9B4EFFA159FFA864FFAE6FFFB47AFFBA85FFC190FFC79BFFCDA6FFD3B1FF
          DABCFFE0C8FFE6D3FFECDEFFF3E9FFF9F4000000000C0400170900230D002E11
          003A1600461A00511E005D2300682700742B008030008B3400973900A23D00AE
          4100B94600C54A00D14E00DC5300E85700F35B00FF6000FF670BFF6D16FF7421
          FF7B2CFF8237FF8943FF904EFF9759FF9E64FFA56FFFAC7AFFB385FFBA90FFC1
          9BFFC8A6FFCEB1FFD5BCFFDCC8FFE3D3FFEADEFFF1E9FFF8F4000000000C0400
          170700230B002E0E003A12004616005119005D1D006821007424008028008B2B
          00972F00A23300AE3600B93A00C53E00D14100DC4500E84800F34C00FF5000FF
          570BFF5F16FF6721FF6E2CFF7637FF7D43FF854EFF8D59FF9464FF9C6FFFA47A
          FFAB85FFB390FFBA9BFFC2A6FFCAB1FFD1BCFFD9C8FFE1D3FFE8DEFFF0E9FFF7
          F4000000000C03001706002309002E0C003A0E004611005114005D1700681A00
          741D008020008B2300972600A22900AE2B00B92E00C53100D13400DC3700E83A
          00F33D00FF4000FF480BFF5016FF5921FF612CFF6937FF7243FF7A4EFF8259FF
          8B64FF936FFF9B7AFFA485FFAC90FFB49BFFBCA6FFC5B1FFCDBCFFD5C8FFDED3
          FFE6DEFFEEE9FFF7F4000000000C02001704002307002E09003A0B00460D0051
          0F005D11006814007416008018008B1A00971C00A21E00AE2100B92300C52500
          D12700DC2900E82B00F32E00FF3000FF390BFF4216FF4B21FF542CFF5D37FF66
          43FF6F4EFF7859FF8164FF8A6FFF937AFF9C85FFA590FFAE9BFFB7A6FFC0B1FF
          C9BCFFD2C8FFDBD3FFE4DEFFEDE9FFF6F4000000000C01001703002304002E06
          003A0700460900510A005D0C00680D00740E008010008B1100971300A21400AE
          1600B91700C51900D11A00DC1C00E81D00F31E00FF2000FF2A0BFF3316FF3D21
          FF472CFF5037FF5A43FF644EFF6D59FF7764FF816FFF8B7AFF9485FF9E90FFA8
          9BFFB1A6FFBBB1FFC5BCFFCEC8FFD8D3FFE2DEFFECE9FFF5F4000000000C0100
          1701002302002E03003A04004604005105005D06006807007407008008008B09
          00970900A20A00AE0B00B90C00C50C00D10D00DC0E00E80E00F30F00FF1000FF
          1A0BFF2516FF2F21FF3A2CFF4437FF4E43FF594EFF6359FF6D64FF786FFF827A
          FF8D85FF9790FFA19BFFACA6FFB6B1FFC1BCFFCBC8FFD5D3FFE0DEFFEAE9FFF5
          F4000000000C00001700002300002E00003A00004600005100005D0000680000
          7400008000008B0000970000A20000AE0000B90000C50000D10000DC0000E800
          00F30000FF0000FF0B0BFF1616FF2121FF2C2CFF3737FF4343FF4E4EFF5959FF
          6464FF6F6FFF7A7AFF8585FF9090FF9B9BFFA6A6FFB1B1FFBCBCFFC8C8FFD3D3
          FFDEDEFFE9E9FFF4F4000000000C00011700012300022E00033A000446000451
          00055D00066800077400078000088B0009970009A2000AAE000BB9000CC5000C
          D1000DDC000EE8000EF3000FFF0010FF0B1AFF1625FF212FFF2C3AFF3744FF43
          4EFF4E59FF5963FF646DFF6F78FF7A82FF858DFF9097FF9BA1FFA6ACFFB1B6FF
          BCC1FFC8CBFFD3D5FFDEE0FFE9EAFFF4F5000000000C00011700032300042E00
          063A000746000951000A5D000C68000D74000E8000108B0011970013A20014AE
          0016B90017C50019D1001ADC001CE8001DF3001EFF0020FF0B2AFF1633FF213D
          FF2C47FF3750FF435AFF4E64FF596DFF6477FF6F81FF7A8BFF8594FF909EFF9B
          A8FFA6B1FFB1BBFFBCC5FFC8CEFFD3D8FFDEE2FFE9ECFFF4F5000000000C0002
          1700042300072E00093A000B46000D51000F5D00116800147400168000188B00
          1A97001CA2001EAE0021B90023C50025D10027DC0029E8002BF3002EFF0030FF
          0B39FF1642FF214BFF2C54FF375DFF4366FF4E6FFF5978FF6481FF6F8AFF7A93
          FF859CFF90A5FF9BAEFFA6B7FFB1C0FFBCC9FFC8D2FFD3DBFFDEE4FFE9EDFFF4
          F6000000000C00031700062300092E000C3A000E4600115100145D001768001A
          74001D8000208B0023970026A20029AE002BB9002EC50031D10034DC0037E800
          3AF3003DFF0040FF0B48FF1650FF2159FF2C61FF3769FF4372FF4E7AFF5982FF
          648BFF6F93FF7A9BFF85A4FF90ACFF9BB4FFA6BCFFB1C5FFBCCDFFC8D5FFD3DE
          FFDEE6FFE9EEFFF4F7000000000C000417000723000B2E000E3A001246001651
          00195D001D6800217400248000288B002B97002FA20033AE0036B9003AC5003E
          D10041DC0045E80048F3004CFF0050FF0B57FF165FFF2167FF2C6EFF3776FF43
          7DFF4E85FF598DFF6494FF6F9CFF7AA4FF85ABFF90B3FF9BBAFFA6C2FFB1CAFF
          BCD1FFC8D9FFD3E1FFDEE8FFE9F0FFF4F7000000000C000417000923000D2E00
          113A001646001A51001E5D002368002774002B8000308B0034970039A2003DAE
          0041B90046C5004AD1004EDC0053E80057F3005BFF0060FF0B67FF166DFF2174
          FF2C7BFF3782FF4389FF4E90FF5997FF649EFF6FA5FF7AACFF85B3FF90BAFF9B
          C1FFA6C8FFB1CEFFBCD5FFC8DCFFD3E3FFDEEAFFE9F1FFF4F8000000000C0005
          17000A23000F2E00143A001946001E5100235D002968002E7400338000388B00
          3D970042A20047AE004CB90051C50056D1005BDC0060E80065F3006AFF0070FF
          0B76FF167CFF2182FF2C89FF378FFF4395FF4E9BFF59A1FF64A8FF6FAEFF7AB4
          FF85BAFF90C1FF9BC7FFA6CDFFB1D3FFBCDAFFC8E0FFD3E6FFDEECFFE9F3FFF4
          F9000000000C000617000C2300112E00173A001D4600235100295D002E680034
          74003A8000408B004697004BA20051AE0057B9005DC50063D10068DC006EE800
          74F3007AFF0080FF0B85FF168BFF2190FF2C96FF379BFF43A1FF4EA6FF59ACFF
          64B1FF6FB7FF7ABCFF85C2FF90C8FF9BCDFFA6D3FFB1D8FFBCDEFFC8E3FFD3E9
          FFDEEEFFE9F4FFF4F9000000000C000717000D2300142E001A3A002146002751
          002E5D003468003B7400418000488B004E970055A2005BAE0062B90068C5006F
          D10075DC007CE80082F30089FF008FFF0B94FF1699FF219EFF2CA3FF37A8FF43
          ADFF4EB1FF59B6FF64BBFF6FC0FF7AC5FF85CAFF90CEFF9BD3FFA6D8FFB1DDFF
          BCE2FFC8E7FFD3ECFFDEF0FFE9F5FFF4FA000000000C000717000E2300162E00
          1D3A002446002B5100335D003A6800417400488000508B005797005EA20065AE
          006DB90074C5007BD10082DC008AE80091F30098FF009FFF0BA4FF16A8FF21AC
          FF2CB0FF37B4FF43B8FF4EBCFF59C1FF64C5FF6FC9FF7ACDFF85D1FF90D5FF9B
          DAFFA6DEFFB1E2FFBCE6FFC8EAFFD3EEFFDEF3FFE9F7FFF4FB000000000C0008
          1700102300182E00203A00284600305100385D00406800487400508000588B00
          60970068A20070AE0078B90080C50087D1008FDC0097E8009FF300A7FF00AFFF
          0BB3FF16B6FF21BAFF2CBDFF37C1FF43C4FF4EC8FF59CBFF64CEFF6FD2FF7AD5
          FF85D9FF90DCFF9BE0FFA6E3FFB1E7FFBCEAFFC8EEFFD3F1FFDEF5FFE9F8FFF4
          FC000000000C000917001123001A2E00233A002B46003451003D5D004668004E
          7400578000608B0068970071A2007AAE0082B9008BC50094D1009CDC00A5E800
          AEF300B7FF00BFFF0BC2FF16C5FF21C8FF2CCAFF37CDFF43D0FF4ED3FF59D5FF
          64D8FF6FDBFF7ADEFF85E1FF90E3FF9BE6FFA6E9FFB1ECFFBCEEFFC8F1FFD3F4
          FFDEF7FFE9F9FFF4FC000000000C000917001323001C2E00263A002F46003951
          00425D004B68005574005E8000688B007197007AA20084AE008DB90097C500A0
          D100AADC00B3E800BCF300C6FF00CFFF0BD1FF16D3FF21D5FF2CD8FF37DAFF43
          DCFF4EDEFF59E0FF64E2FF6FE4FF7AE6FF85E8FF90EAFF9BECFFA6EEFFB1F0FF
          BCF3FFC8F5FFD3F7FFDEF9FFE9FBFFF4FD000000000C000A17001423001E2E00
          293A003346003D5100475D005168005B7400658000708B007A970084A2008EAE
          0098B900A2C500ACD100B7DC00C1E800CBF300D5FF00DFFF0BE1FF16E2FF21E3
          FF2CE5FF37E6FF43E7FF4EE9FF59EAFF64ECFF6FEDFF7AEEFF85F0FF90F1FF9B
          F3FFA6F4FFB1F5FFBCF7FFC8F8FFD3F9FFDEFBFFE9FCFFF4FE000000000C000B
          1700162300212E002B3A003646004151004C5D005768006274006D8000788B00
          8297008DA20098AE00A3B900AEC500B9D100C4DC00CEE800D9F300E4FF00EFFF
          0BF0FF16F0FF21F1FF2CF2FF37F3FF43F3FF4EF4FF59F5FF64F5FF6FF6FF7AF7
          FF85F7FF90F8FF9BF9FFA6F9FFB1FAFFBCFBFFC8FCFFD3FCFFDEFDFFE9FEFFF4
          FE000000000C000C1700172300232E002E3A003A4600465100515D005D680068
          7400748000808B008B970097A200A2AE00AEB900B9C500C5D100D1DC00DCE800
          E8F300F3FF00FFFF0BFFFF16FFFF21FFFF2CFFFF37FFFF43FFFF4EFFFF59FFFF
          64FFFF6FFFFF7AFFFF85FFFF90FFFF9BFFFFA6FFFFB1FFFFBCFFFFC8FFFFD3FF
          FFDEFFFFE9FFFFF4FF000000000B000C1600172100232B002E36003A4100464C
          005157005D6200686D007478008082008B8D00979800A2A300AEAE00B9B900C5
          C400D1CE00DCD900E8E400F3EF00FFF00BFFF016FFF121FFF22CFFF337FFF343
          FFF44EFFF559FFF564FFF66FFFF77AFFF785FFF890FFF99BFFF9A6FFFAB1FFFB
          BCFFFCC8FFFCD3FFFDDEFFFEE9FFFEF4FF000000000A000C1400171E00232900
          2E33003A3D004647005151005D5B00686500747000807A008B8400978E00A298
          00AEA200B9AC00C5B700D1C100DCCB00E8D500F3DF00FFE10BFFE216FFE321FF
          E52CFFE637FFE743FFE94EFFEA59FFEC64FFED6FFFEE7AFFF085FFF190FFF39B
          FFF4A6FFF5B1FFF7BCFFF8C8FFF9D3FFFBDEFFFCE9FFFEF4FF0000000009000C
          1300171C002326002E2F003A3900464200514B005D5500685E00746800807100
          8B7A00978400A28D00AE9700B9A000C5AA00D1B300DCBC00E8C600F3CF00FFD1
          0BFFD316FFD521FFD82CFFDA37FFDC43FFDE4EFFE059FFE264FFE46FFFE67AFF
          E885FFEA90FFEC9BFFEEA6FFF0B1FFF3BCFFF5C8FFF7D3FFF9DEFFFBE9FFFDF4
          FF0000000009000C1100171A002323002E2B003A3400463D005146005D4E0068
          57007460008068008B7100977A00A28200AE8B00B99400C59C00D1A500DCAE00
          E8B700F3BF00FFC20BFFC516FFC821FFCA2CFFCD37FFD043FFD34EFFD559FFD8
          64FFDB6FFFDE7AFFE185FFE390FFE69BFFE9A6FFECB1FFEEBCFFF1C8FFF4D3FF
          F7DEFFF9E9FFFCF4FF0000000008000C10001718002320002E28003A30004638
          005140005D48006850007458008060008B6800977000A27800AE8000B98700C5
          8F00D19700DC9F00E8A700F3AF00FFB30BFFB616FFBA21FFBD2CFFC137FFC443
          FFC84EFFCB59FFCE64FFD26FFFD57AFFD985FFDC90FFE09BFFE3A6FFE7B1FFEA
          BCFFEEC8FFF1D3FFF5DEFFF8E9FFFCF4FF0000000007000C0E00171600231D00
          2E24003A2B00463300513A005D41006848007450008057008B5E00976500A26D
          00AE7400B97B00C58200D18A00DC9100E89800F39F00FFA40BFFA816FFAC21FF
          B02CFFB437FFB843FFBC4EFFC159FFC564FFC96FFFCD7AFFD185FFD590FFDA9B
          FFDEA6FFE2B1FFE6BCFFEAC8FFEED3FFF3DEFFF7E9FFFBF4FF0000000007000C
          0D00171400231A002E21003A2700462E005134005D3B00684100744800804E00
          8B5500975B00A26200AE6800B96F00C57500D17C00DC8200E88900F38F00FF94
          0BFF9916FF9E21FFA32CFFA837FFAD43FFB14EFFB659FFBB64FFC06FFFC57AFF
          CA85FFCE90FFD39BFFD8A6FFDDB1FFE2BCFFE7C8FFECD3FFF0DEFFF5E9FFFAF4
          FF0000000006000C0C001711002317002E1D003A2300462900512E005D340068
          3A007440008046008B4B00975100A25700AE5D00B96300C56800D16E00DC7400
          E87A00F38000FF850BFF8B16FF9021FF962CFF9B37FFA143FFA64EFFAC59FFB1
          64FFB76FFFBC7AFFC285FFC890FFCD9BFFD3A6FFD8B1FFDEBCFFE3C8FFE9D3FF
          EEDEFFF4E9FFF9F4FF0000000005000C0A00170F002314002E19003A1E004623
          005129005D2E00683300743800803D008B4200974700A24C00AE5100B95600C5
          5B00D16000DC6500E86A00F37000FF760BFF7C16FF8221FF892CFF8F37FF9543
          FF9B4EFFA159FFA864FFAE6FFFB47AFFBA85FFC190FFC79BFFCDA6FFD3B1FFDA
          BCFFE0C8FFE6D3FFECDEFFF3E9FFF9F4FF0000000004000C0900170D00231100
          2E16003A1A00461E005123005D2700682B007430008034008B3900973D00A241
          00AE4600B94A00C54E00D15300DC5700E85B00F36000FF670BFF6D16FF7421FF
          7B2CFF8237FF8943FF904EFF9759FF9E64FFA56FFFAC7AFFB385FFBA90FFC19B
          FFC8A6FFCEB1FFD5BCFFDCC8FFE3D3FFEADEFFF1E9FFF8F4FF0000000004000C
          0700170B00230E002E12003A1600461900511D005D2100682400742800802B00
          8B2F00973300A23600AE3A00B93E00C54100D14500DC4800E84C00F35000FF57
          0BFF5F16FF6721FF6E2CFF7637FF7D43FF854EFF8D59FF9464FF9C6FFFA47AFF
          AB85FFB390FFBA9BFFC2A6FFCAB1FFD1BCFFD9C8FFE1D3FFE8DEFFF0E9FFF7F4
          FF0000000003000C0600170900230C002E0E003A11004614005117005D1A0068
          1D007420008023008B2600972900A22B00AE2E00B93100C53400D13700DC3A00
          E83D00F34000FF480BFF5016FF5921FF612CFF6937FF7243FF7A4EFF8259FF8B
          64FF936FFF9B7AFFA485FFAC90FFB49BFFBCA6FFC5B1FFCDBCFFD5C8FFDED3FF
          E6DEFFEEE9FFF7F4FF0000000002000C04001707002309002E0B003A0D00460F
          005111005D1400681600741800801A008B1C00971E00A22100AE2300B92500C5
          2700D12900DC2B00E82E00F33000FF390BFF4216FF4B21FF542CFF5D37FF6643
          FF6F4EFF7859FF8164FF8A6FFF937AFF9C85FFA590FFAE9BFFB7A6FFC0B1FFC9
          BCFFD2C8FFDBD3FFE4DEFFEDE9FFF6F4FF0000000001000C0300170400230600
          2E07003A0900460A00510C005D0D00680E007410008011008B1300971400A216
          00AE1700B91900C51A00D11C00DC1D00E81E00F32000FF2A0BFF3316FF3D21FF
          472CFF5037FF5A43FF644EFF6D59FF7764FF816FFF8B7AFF9485FF9E90FFA89B
          FFB1A6FFBBB1FFC5BCFFCEC8FFD8D3FFE2DEFFECE9FFF5F4FF0000000001000C
          01001702002303002E04003A04004605005106005D0700680700740800800900
          8B0900970A00A20B00AE0C00B90C00C50D00D10E00DC0E00E80F00F31000FF1A
          0BFF2516FF2F21FF3A2CFF4437FF4E43FF594EFF6359FF6D64FF786FFF827AFF
          8D85FF9790FFA19BFFACA6FFB6B1FFC1BCFFCBC8FFD5D3FFE0DEFFEAE9FFF5F4
          FF0000000000000C00001700002300002E00003A00004600005100005D000068
          00007400008000008B0000970000A20000AE0000B90000C50000D10000DC0000
          E80000F30000FF0B0BFF1616FF2121FF2C2CFF3737FF4343FF4E4EFF5959FF64
          64FF6F6FFF7A7AFF8585FF9090FF9B9BFFA6A6FFB1B1FFBCBCFFC8C8FFD3D3FF
          DEDEFFE9E9FFF4F4FF00}
        OnMouseDown = Image2MouseDown
        OnMouseMove = Image2MouseMove
      end
    end
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'ﾌｧｲﾙ(&F)'
      object New1: TMenuItem
        Caption = '新規作成(&N)...'
        OnClick = New1Click
      end
      object Open1: TMenuItem
        Caption = '開く(&O)...'
        OnClick = Open1Click
      end
      object List1: TMenuItem
        Caption = '一覧(&L)'
        object View1: TMenuItem
          Caption = '表示(&V)'
          OnClick = View1Click
        end
        object Size1: TMenuItem
          Caption = 'ｻｲｽﾞ指定(&S)'
          OnClick = Size1Click
        end
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object Control1: TMenuItem
        Caption = 'ｺﾝﾄﾛｰﾙｾﾝﾀｰ(&E)'
        OnClick = Control1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = '終了(&X)'
        OnClick = Exit1Click
      end
    end
    object Window1: TMenuItem
      Caption = 'ｳｨﾝﾄﾞｳ(&W)'
      GroupIndex = 8
      object Tile1: TMenuItem
        Caption = '並べて表示(&T)'
        GroupIndex = 8
        OnClick = Tile1Click
      end
      object Cascade1: TMenuItem
        Caption = '重ねて表示(&C)'
        GroupIndex = 8
        OnClick = Cascade1Click
      end
      object Arrangeicons1: TMenuItem
        Caption = 'ｱｲｺﾝの整列(&A)'
        GroupIndex = 8
        OnClick = Arrangeicons1Click
      end
      object N3: TMenuItem
        Caption = '-'
        GroupIndex = 8
      end
      object Speed1: TMenuItem
        Caption = 'ﾒﾆｭｰｽﾋﾟｰﾄﾞﾊﾞｰ(&S)'
        Checked = True
        GroupIndex = 8
        OnClick = Speed1Click
      end
      object Speed2: TMenuItem
        Caption = 'ﾄﾞﾛｰｽﾋﾟｰﾄﾞﾊﾞｰ(&R)'
        Checked = True
        GroupIndex = 8
        OnClick = Speed2Click
      end
      object OverView1: TMenuItem
        Caption = 'ｵｰﾊﾞｰﾋﾞｭｰ(&O)'
        GroupIndex = 8
        OnClick = OverView1Click
      end
      object Histgram1: TMenuItem
        Caption = 'ﾋｽﾄｸﾞﾗﾑ(&H)'
        GroupIndex = 8
        OnClick = Histgram1Click
      end
      object EnableUndo1: TMenuItem
        Caption = 'ｱﾝﾄﾞｳを有効に(&E)'
        GroupIndex = 8
        OnClick = EnableUndo1Click
      end
    end
    object Help1: TMenuItem
      Caption = 'ﾍﾙﾌﾟ(&H)'
      GroupIndex = 9
      object About1: TMenuItem
        Caption = '概要(&A)'
        GroupIndex = 9
        OnClick = About1Click
      end
      object Operation1: TMenuItem
        Caption = '操作方法(&O)'
        GroupIndex = 9
        OnClick = Operation1Click
      end
      object Technique1: TMenuItem
        Caption = 'ﾜﾝﾎﾟｲﾝﾄﾃｸﾆｯｸ(&T)'
        GroupIndex = 9
        OnClick = Technique1Click
      end
      object N2: TMenuItem
        Caption = '-'
        GroupIndex = 9
      end
      object Readme1: TMenuItem
        Caption = 'ﾘｰﾄﾞﾐｰﾌｧｲﾙ(&R)'
        GroupIndex = 9
        OnClick = Readme1Click
      end
    end
  end
  object OpenFileDialog: TOpenDialog
    FileEditStyle = fsEdit
    Filter = 
      'Bitmap(*.bmp *.rle)|*.bmp; *.rle|JPEG(JFIF)(*.jpg)|*.jpg|TIFF(*.ti' +
      'f)|*.tif|Icon(*.ico)|*.ico|Cursor(*.cur)|*.cur|MetaFile(*.wmf *.e' +
      'mf)|*.wmf; *.emf|EXE DLL(*.exe *.dll)|*.exe; *.dll|(*.*)|*.*'
    FilterIndex = 2
    Options = [ofAllowMultiSelect]
  end
  object OpenListDialog: TOpenDialog
    Filter = 
      'Bitmap(*.bmp *.rle)|*.bmp; *.rle|JPEG(JFIF)(*.jpg)|*.jpg|TIFF(*.ti' +
      'f)|*.tif|Icon(*.ico)|*.ico|Cursor(*.cur)|*.cur|MetaFile(*.wmf *.e' +
      'mf)|*.wmf; *.emf|EXE DLL(*.exe *.dll)|*.exe; *.dll|(*.*)|*.*'
    FilterIndex = 2
  end
  object ColorDialog1: TColorDialog
    Ctl3D = True
  end
  object FontDialog1: TFontDialog
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = []
    MinFontSize = 0
    MaxFontSize = 0
  end
end
