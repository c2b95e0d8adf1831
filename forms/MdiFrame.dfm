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
      BevelOuter = bvNone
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
      BevelOuter = bvNone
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
      BevelOuter = bvNone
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
      BevelOuter = bvNone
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
      BevelOuter = bvNone
      Color = clBtnFace
      object Image2: TImage
        Left = 2
        Top = 2
        Width = 45
        Height = 97
        Align = alClient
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
        end
        object Size1: TMenuItem
          Caption = 'ｻｲｽﾞ指定(&S)'
        end
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object Control1: TMenuItem
        Caption = 'ｺﾝﾄﾛｰﾙｾﾝﾀｰ(&E)'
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
      end
      object Histgram1: TMenuItem
        Caption = 'ﾋｽﾄｸﾞﾗﾑ(&H)'
        GroupIndex = 8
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
